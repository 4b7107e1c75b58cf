/*
 * Implements a counted message whose id, flags, target id and payload are fixed at construction.
 * Sender and base object are set afterwards through SetSender and SetObject. Readers get the
 * payload in place, so its pointer is good only while they hold a reference.
 */
#include "host/framework/HOXMessage.h"

#include <cstring>

namespace Hox {

HOXMessage* HOXMessage::Create(DWORD id, DWORD flags, DWORD targetId, const void* payload, ULONG payloadSize)
{
    return new HOXMessage(id, flags, targetId, payload, payloadSize);
}

// Adds no reference, and a null message gives null.
HOXMessage* HOXMessage::FromInterface(IHOXMessage* message)
{
    return dynamic_cast<HOXMessage*>(message);
}

// A null payload counts as size 0 whatever size is passed. The size is rounded up to whole words:
// 12 bytes give (12 + 7) / 8 = 2 words, and the 4 spare bytes stay zero.
HOXMessage::HOXMessage(DWORD id, DWORD flags, DWORD targetId, const void* payload, ULONG payloadSize)
    : mId(id), mFlags(flags), mTargetId(targetId), mPayloadSize(payload == nullptr ? 0 : payloadSize),
      mPayload((mPayloadSize + sizeof(std::uint64_t) - 1) / sizeof(std::uint64_t))
{
    if (mPayloadSize != 0)
        std::memcpy(mPayload.data(), payload, mPayloadSize);
}

HRESULT HOXMessage::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXMessage) {
        *object = static_cast<IHOXMessage*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HOXMessage::AddRef()
{
    return ++mReferences;
}

ULONG HOXMessage::Release()
{
    // The count is kept in a local because no member may be read after the delete.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT HOXMessage::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT HOXMessage::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT HOXMessage::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT HOXMessage::Reserved8()
{
    return E_NOTIMPL;
}

HRESULT HOXMessage::GetId(DWORD* id)
{
    if (id == nullptr)
        return E_POINTER;
    *id = mId;
    return S_OK;
}

HRESULT HOXMessage::GetFlags(DWORD* flags)
{
    if (flags == nullptr)
        return E_POINTER;
    *flags = mFlags;
    return S_OK;
}

HRESULT HOXMessage::GetPayload(void** payload)
{
    if (payload == nullptr)
        return E_POINTER;
    *payload = const_cast<void*>(Payload());
    return S_OK;
}

HRESULT HOXMessage::SetSender(void* sender)
{
    mSender = sender;
    return S_OK;
}

HRESULT HOXMessage::IsSentBy(void* sender, BOOL* sentBy)
{
    if (sentBy == nullptr)
        return E_POINTER;
    *sentBy = sender != nullptr && sender == mSender.load() ? TRUE : FALSE;
    return S_OK;
}

// These fields are plain, not atomic like the sender, so set them before another thread can read
// the message.
void HOXMessage::SetObject(DWORD objectIdLow, DWORD objectIdHigh, REFGUID messageClass)
{
    mHasObject = true;
    mObjectIdLow = objectIdLow;
    mObjectIdHigh = objectIdHigh;
    mMessageClass = messageClass;
}

} // namespace Hox
