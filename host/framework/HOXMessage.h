// A host message: id, flags, target id, the sender mark and its own copy of the payload. A
// message built on a base message also names the base's object (two words) and message class.
#pragma once

#include "host/api/IHOXMessage.h"

#include <atomic>
#include <cstdint>
#include <vector>

namespace Hox {

class HOXMessage final : public IHOXMessage {
public:
    // A new message with one reference, the caller's; the payload's bytes are copied.
    static HOXMessage* Create(DWORD id, DWORD flags, DWORD targetId, const void* payload, ULONG payloadSize);
    // The host's own message behind the interface, or null for a message made elsewhere.
    static HOXMessage* FromInterface(IHOXMessage* message);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE GetId(DWORD* id) override;
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    // Null for an empty payload.
    HRESULT STDMETHODCALLTYPE GetPayload(void** payload) override;
    HRESULT STDMETHODCALLTYPE SetSender(void* sender) override;
    // A null sender names nobody, so it never matches.
    HRESULT STDMETHODCALLTYPE IsSentBy(void* sender, BOOL* sentBy) override;

    DWORD Id() const { return mId; }
    DWORD Flags() const { return mFlags; }
    DWORD TargetId() const { return mTargetId; }
    void* Sender() const { return mSender; }
    ULONG PayloadSize() const { return mPayloadSize; }
    const void* Payload() const { return mPayloadSize == 0 ? nullptr : mPayload.data(); }

    bool HasObject() const { return mHasObject; }
    DWORD ObjectIdLow() const { return mObjectIdLow; }
    DWORD ObjectIdHigh() const { return mObjectIdHigh; }
    const GUID& MessageClass() const { return mMessageClass; }
    void SetObject(DWORD objectIdLow, DWORD objectIdHigh, REFGUID messageClass);

private:
    HOXMessage(DWORD id, DWORD flags, DWORD targetId, const void* payload, ULONG payloadSize);
    ~HOXMessage() = default;

    std::atomic<ULONG> mReferences{1};
    const DWORD mId;
    const DWORD mFlags;
    const DWORD mTargetId;
    std::atomic<void*> mSender{nullptr};
    const ULONG mPayloadSize;
    // Whole 64-bit words, so that the receiver may read the record's words in place.
    std::vector<std::uint64_t> mPayload;
    bool mHasObject = false;
    DWORD mObjectIdLow = 0;
    DWORD mObjectIdHigh = 0;
    GUID mMessageClass = GUID_NULL;
};

} // namespace Hox
