// A message handler that is a COM object of its own: the base of the module's windows that
// take part in the host's messages. A message that this handler sent with kNotForSender skips
// its own table but still reaches its hooks.
#pragma once

#include "base/CComObjectRoot.h"
#include "hostclient/HOXEventHandlerT.h"

class MessageHandler : public HOXEventHandlerT<1>, public VYR::CComObjectRoot {
public:
    MessageHandler() = default;

    // IHOXCommandHandler, IMessageHandler and IObserver.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    // Deletes the object at zero.
    ULONG STDMETHODCALLTYPE Release() override;

    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage* message) override;

protected:
    explicit MessageHandler(LONG initialCount) noexcept { mRefCount = initialCount; }
    ~MessageHandler() override;
};
