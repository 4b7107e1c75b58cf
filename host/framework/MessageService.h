// The framework's message service: builds messages, each with its own copy of the payload.
#pragma once

#include "host/api/IHOXMessageService.h"

#include <atomic>

namespace Hox {

class MessageService final : public IHOXMessageService {
public:
    // Payloads are message records of a few words; anything near this size is a bad size.
    static constexpr ULONG kPayloadLimit = 64 * 1024;

    // A new service with one reference, the creator's.
    static MessageService* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    // E_POINTER for a null out pointer or a null payload with a size; E_INVALIDARG for a size
    // above kPayloadLimit or a base message that this framework did not make. A message built
    // on a base message names the base's object.
    HRESULT STDMETHODCALLTYPE CreateMessage(DWORD id, DWORD flags, DWORD targetId, IHOXMessage* baseMessage,
                                            const void* payload, ULONG payloadSize, IHOXMessage** message) override;

private:
    MessageService() = default;
    ~MessageService() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Hox
