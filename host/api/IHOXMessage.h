// A host message. The sender mark is the sending module object's address, opaque to the host,
// and stays until it is cleared with null.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXMessage = {0xCDB27E7E, 0x1F3E, 0x412B, {0xB0, 0xC1, 0xA9, 0x2C, 0xFD, 0xAC, 0x81, 0xBA}};

struct IHOXMessage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                          // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                          // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                          // 5
    virtual HRESULT STDMETHODCALLTYPE GetId(DWORD* id) = 0;                     // 6
    virtual HRESULT STDMETHODCALLTYPE GetFlags(DWORD* flags) = 0;               // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                          // 8
    virtual HRESULT STDMETHODCALLTYPE GetPayload(void** payload) = 0;           // 9
    virtual HRESULT STDMETHODCALLTYPE SetSender(void* sender) = 0;              // 10
    virtual HRESULT STDMETHODCALLTYPE IsSentBy(void* sender, BOOL* sentBy) = 0; // 11

protected:
    ~IHOXMessage() = default;
};
