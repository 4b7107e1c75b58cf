// The COM side of a HOXCppEventHandler. Commands, notifications and messages are passed to the
// plain handler's table through the back pointer; once the plain handler is gone, commands and
// notifications answer S_OK and do nothing, Register answers S_FALSE and messages go to the
// hooks only.
#pragma once

#include "base/CComObjectRoot.h"
#include "host/api/IHOXCommandHandler.h"
#include "host/api/IObserver.h"
#include "hostclient/HOXMessageHandler.h"

class HOXCppEventHandler;

class HOXProxyEventHandlerBase : public IHOXCommandHandler, public IObserver, public HOXMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override;
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override;
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) override;
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override;
    HRESULT STDMETHODCALLTYPE Notify(IUnknown* source, DWORD eventId, LONG reserved, const void* data) override;

    // Not for this handler, or sent by the plain handler with kNotForSender: 0, and the hooks
    // are not asked. Else the plain handler's table, then the hooks.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;

    HOXCppEventHandler* PlainHandler() const noexcept { return mPlainHandler; }

protected:
    HOXProxyEventHandlerBase() = default;
    ~HOXProxyEventHandlerBase() override = default;

    friend class HOXCppEventHandler;
    HOXCppEventHandler* mPlainHandler = nullptr;
};

class HOXProxyEventHandler : public HOXProxyEventHandlerBase, public VYR::CComObjectRoot {
public:
    HOXProxyEventHandler() = default;

    // IMessageHandler, IHOXCommandHandler and IObserver.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Deletes the object at zero.
    ULONG STDMETHODCALLTYPE Release() override;

protected:
    ~HOXProxyEventHandler() override;
};
