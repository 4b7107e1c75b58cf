/*
 * Forwards commands, events and messages to a plain C++ handler and stops exceptions at the COM
 * boundary. The two objects point at each other, and the proxy's destructor cuts both links.
 * Register offers a subject to the plain handler's entries with the proxy as observer, and events
 * then arrive through Notify. Messages pass a filter, the plain handler and the hooks in that
 * order, until one step ends the journey.
 */
#include "hostclient/HOXProxyEventHandler.h"

#include "host/api/IHOXObserverRegistry.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HOXCppEventHandler.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/TableEntryAction.h"

HRESULT STDMETHODCALLTYPE HOXProxyEventHandlerBase::OnCommand(DWORD id)
{
    try {
        return mPlainHandler != nullptr ? mPlainHandler->ExecuteCommand(id) : S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXProxyEventHandlerBase::QueryCommandState(DWORD id, IUnknown* state)
{
    try {
        return mPlainHandler != nullptr ? mPlainHandler->QueryCommandState(id, state) : S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXProxyEventHandlerBase::InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument,
                                                                  LONG_PTR value)
{
    try {
        return mPlainHandler != nullptr ? mPlainHandler->InvokeCommand(id, kind, argument, value) : S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXProxyEventHandlerBase::Register(ISubject* subject)
{
    // Tested before the subject, so with no plain handler even a null subject gets S_FALSE.
    if (mPlainHandler == nullptr)
        return S_FALSE;
    if (subject == nullptr)
        return E_POINTER;
    try {
        RegisterAction action(subject, this);
        mPlainHandler->ForEachEntry(action);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXProxyEventHandlerBase::Notify(IUnknown*, DWORD eventId, LONG, const void* data)
{
    try {
        // The subject learns nothing of how the event was handled; only an exception changes the
        // S_OK.
        if (mPlainHandler != nullptr)
            mPlainHandler->DispatchObserverEvent(eventId, data);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

LONG STDMETHODCALLTYPE HOXProxyEventHandlerBase::HandleMessage(IHOXMessage* message)
{
    try {
        if (!ShouldHandle(message))
            return 0;
        if (mPlainHandler != nullptr) {
            if (mPlainHandler->SentHereNotForSender(message))
                return 0;
            // Any nonzero answer becomes 1 and keeps the message from the hooks.
            if (mPlainHandler->HandleEventMessage(message) != 0)
                return 1;
        }
        return OfferToHooks(message);
    } catch (...) {
        // There is no HRESULT to carry the error, so a failed handling looks like an unhandled
        // message.
        return 0;
    }
}

HRESULT STDMETHODCALLTYPE HOXProxyEventHandler::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // COM compares IUnknown pointers to tell objects apart, so this query must yield the same base
    // pointer each time.
    if (iid == IID_IUnknown || iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler)
        *object = static_cast<IMessageHandler*>(this);
    else if (iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else if (iid == IID_IObserver)
        *object = static_cast<IObserver*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE HOXProxyEventHandler::AddRef()
{
    return InternalAddRef();
}

ULONG STDMETHODCALLTYPE HOXProxyEventHandler::Release()
{
    // The count is kept in a local because no member may be read after the delete.
    ULONG count = InternalRelease();
    if (count == 0)
        delete this;
    return count;
}

HOXProxyEventHandler::~HOXProxyEventHandler()
{
    // The plain handler may outlive the proxy and must not keep a pointer to it.
    if (mPlainHandler != nullptr) {
        mPlainHandler->mProxy = nullptr;
        mPlainHandler = nullptr;
    }
    // An exception leaving a destructor would end the process, so it is stopped here.
    try {
        if (IHOXObserverRegistry* registry = GetObserverRegistry())
            registry->RemoveObserver(this);
    } catch (...) {
        // Unreachable framework: no subject can notify us either.
    }
    // Done in this destructor because leaving can call Release, which this class implements; in a
    // base destructor the call would no longer reach it.
    LeaveTree();
}
