// The handler bundle of the framework-client objects: host commands and observer events
// through their host interfaces, messages through the handler tree, all dispatched through the
// object's event table. HOXEventHandlerT<1> makes sure the observer registry is there and
// leaves it when destroyed, so that no subject keeps notifying a dead object; <0> (the static
// global object) does neither. The IUnknown slots are the concrete class's.
#pragma once

#include "host/api/IHOXCommandHandler.h"
#include "host/api/IHOXObserverRegistry.h"
#include "host/api/IObserver.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXEventHandlerBase.h"
#include "hostclient/HOXMessageHandler.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/TableEntryAction.h"

template <int N>
class HOXEventHandlerT : public IHOXCommandHandler,
                         public IObserver,
                         public HOXEventHandlerBase,
                         public HOXMessageHandler {
    static_assert(N == 0 || N == 1);

public:
    // IHOXCommandHandler
    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override
    {
        try {
            return ExecuteCommand(id);
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override
    {
        try {
            return HOXEventHandlerBase::QueryCommandState(id, state);
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) override
    {
        try {
            return HOXEventHandlerBase::InvokeCommand(id, kind, argument, value);
        } catch (...) {
            return HResultFromException();
        }
    }

    // IObserver
    HRESULT STDMETHODCALLTYPE Register(ISubject* subject) override
    {
        if (subject == nullptr)
            return E_POINTER;
        try {
            RegisterAction action(subject, this);
            ForEachEntry(action);
            return S_OK;
        } catch (...) {
            return HResultFromException();
        }
    }
    // S_OK whether or not the table has an entry for the event.
    HRESULT STDMETHODCALLTYPE Notify(IUnknown*, DWORD eventId, LONG, const void* data) override
    {
        try {
            DispatchObserverEvent(eventId, data);
            return S_OK;
        } catch (...) {
            return HResultFromException();
        }
    }

    // Not for this handler: 0. Its own table, then the hooks.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override
    {
        try {
            if (!ShouldHandle(message))
                return 0;
            if (DispatchMessageEvent(message) != 0)
                return 1;
            return OfferToHooks(message);
        } catch (...) {
            return 0;
        }
    }

    LONG HandleEventMessage(IHOXMessage* message) override { return HandleMessage(message); }

protected:
    HOXEventHandlerT()
    {
        if constexpr (N == 1) {
            try {
                GetObserverRegistry();
            } catch (...) {
                // Without a framework there is nothing to observe yet; the object still works.
            }
        }
    }

    ~HOXEventHandlerT() override
    {
        if constexpr (N == 1) {
            try {
                if (IHOXObserverRegistry* registry = GetObserverRegistry())
                    registry->RemoveObserver(this);
            } catch (...) {
                // A framework that cannot be reached keeps no subject that could notify us.
            }
        }
    }
};
