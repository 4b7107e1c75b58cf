/*
 * Builds a message from an id, flags, a target id and a payload, and optionally names the object
 * that a base message names. CreateMessage checks its arguments first and creates the message
 * last, so a refused call leaves a null result and has nothing to undo. The reserved methods
 * answer E_NOTIMPL.
 */
#include "host/framework/MessageService.h"

#include "host/framework/Guarded.h"
#include "host/framework/HOXMessage.h"

namespace Hox {

MessageService* MessageService::Create()
{
    return new MessageService;
}

HRESULT MessageService::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXMessageService) {
        *object = static_cast<IHOXMessageService*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MessageService::AddRef()
{
    return ++mReferences;
}

ULONG MessageService::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MessageService::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT MessageService::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT MessageService::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT MessageService::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT MessageService::Reserved7()
{
    return E_NOTIMPL;
}

HRESULT MessageService::Reserved8()
{
    return E_NOTIMPL;
}

HRESULT MessageService::CreateMessage(DWORD id, DWORD flags, DWORD targetId, IHOXMessage* baseMessage,
                                      const void* payload, ULONG payloadSize, IHOXMessage** message)
{
    if (message == nullptr)
        return E_POINTER;
    *message = nullptr;
    // A null payload with size 0 passes and gives a message without payload; a null payload with
    // size 4 is refused.
    if (payload == nullptr && payloadSize != 0)
        return E_POINTER;
    // The limit itself is allowed: 65536 bytes pass, 65537 do not.
    if (payloadSize > kPayloadLimit)
        return E_INVALIDARG;
    HOXMessage* base = nullptr;
    if (baseMessage != nullptr) {
        // The base's fields are read through the framework's own class, not through the interface,
        // so a message of another implementation cannot serve as a base.
        base = HOXMessage::FromInterface(baseMessage);
        if (base == nullptr)
            return E_INVALIDARG;
    }
    return Guarded([&] {
        HOXMessage* created = HOXMessage::Create(id, flags, targetId, payload, payloadSize);
        // Only the object's id words and message class come from the base; its id, flags and
        // payload are not taken over. A base that names no object adds nothing, and the call still
        // succeeds.
        if (base != nullptr && base->HasObject())
            created->SetObject(base->ObjectIdLow(), base->ObjectIdHigh(), base->MessageClass());
        *message = created;
        return S_OK;
    });
}

} // namespace Hox
