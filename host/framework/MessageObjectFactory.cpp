/*
 * Builds messages that carry an id and the name of a target object, but no payload. Such a message
 * can be passed as the base message to MessageService::CreateMessage, which copies the object's
 * name onto the message it builds. The reserved methods have no effect and answer E_NOTIMPL.
 */
#include "host/framework/MessageObjectFactory.h"

#include "host/framework/Guarded.h"
#include "host/framework/HOXMessage.h"

namespace Hox {

MessageObjectFactory* MessageObjectFactory::Create()
{
    return new MessageObjectFactory;
}

HRESULT MessageObjectFactory::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXMessageObjectFactory) {
        *object = static_cast<IHOXMessageObjectFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MessageObjectFactory::AddRef()
{
    return ++mReferences;
}

ULONG MessageObjectFactory::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MessageObjectFactory::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved8()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved9()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved10()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::Reserved11()
{
    return E_NOTIMPL;
}

HRESULT MessageObjectFactory::CreateBaseMessage(DWORD id, DWORD objectIdLow, DWORD objectIdHigh, REFGUID messageClass,
                                                IHOXMessage** message)
{
    if (message == nullptr)
        return E_POINTER;
    *message = nullptr;
    return Guarded([&] {
        // Flags, target id and payload size are zero and the payload is null: only the id given
        // here and the object set next tell one base message from another.
        HOXMessage* created = HOXMessage::Create(id, 0, 0, nullptr, 0);
        // The object is set before the message is handed out, so the caller's pointer stays null
        // until the message is complete. No AddRef follows: what Create returned goes to the
        // caller as it is.
        created->SetObject(objectIdLow, objectIdHigh, messageClass);
        *message = created;
        return S_OK;
    });
}

} // namespace Hox
