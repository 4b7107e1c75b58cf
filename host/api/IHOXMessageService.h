// Builds host messages. The message keeps its own copy of the payload's payloadSize bytes,
// made before CreateMessage returns; a null payload must come with size 0.
#pragma once

#include "host/api/IHOXMessage.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXMessageService = {
    0x7E7FCCC0, 0x7B14, 0x4EB6, {0x99, 0x83, 0x30, 0xD4, 0x59, 0x00, 0xD9, 0xB3}};

struct IHOXMessageService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0; // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0; // 8
    virtual HRESULT STDMETHODCALLTYPE CreateMessage(DWORD id, DWORD flags, DWORD targetId, IHOXMessage* baseMessage,
                                                    const void* payload, ULONG payloadSize,
                                                    IHOXMessage** message) = 0; // 9

protected:
    ~IHOXMessageService() = default;
};
