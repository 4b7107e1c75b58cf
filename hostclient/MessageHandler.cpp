/*
 * Makes a handler with its own message table a self-deleting COM object. An incoming message is
 * tried on that table first and then on the hooks, and exceptions end here as unhandled.
 */
#include "hostclient/MessageHandler.h"

HRESULT STDMETHODCALLTYPE MessageHandler::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // IUnknown goes through the command-handler base each time, which keeps the object's COM
    // identity stable.
    if (iid == IID_IUnknown || iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else if (iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler)
        *object = static_cast<IMessageHandler*>(this);
    else if (iid == IID_IObserver)
        *object = static_cast<IObserver*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE MessageHandler::AddRef()
{
    return InternalAddRef();
}

ULONG STDMETHODCALLTYPE MessageHandler::Release()
{
    // Saved first, since the object may be gone when the count is returned.
    ULONG count = InternalRelease();
    if (count == 0)
        delete this;
    return count;
}

LONG STDMETHODCALLTYPE MessageHandler::HandleMessage(IHOXMessage* message)
{
    try {
        // The sent-here test comes first and short-circuits, so the table never sees such a
        // message.
        if (!SentHereNotForSender(message) && DispatchMessageEvent(message) != 0)
            return 1;
        return OfferToHooks(message);
    } catch (...) {
        return 0;
    }
}

BOOL STDMETHODCALLTYPE MessageHandler::ShouldHandle(IHOXMessage*)
{
    return TRUE;
}

MessageHandler::~MessageHandler()
{
    // While Release still answers for this object: leaving the parent releases its reference.
    LeaveTree();
}
