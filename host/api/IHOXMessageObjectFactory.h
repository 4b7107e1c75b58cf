// Makes the base message of a message that names a target object by a two-word id.
#pragma once

#include "host/api/IHOXMessage.h"
#include "platform/com/Unknown.h"

// Builds an IHOXMessage that carries a target object's id and a message class. The result has the
// type that IHOXMessageService::CreateMessage takes as its baseMessage, so it can serve as the
// base for a full message.
inline constexpr IID IID_IHOXMessageObjectFactory = {
    0x6F5D5C9F, 0x4F6A, 0x45B0, {0xAA, 0xA2, 0xE5, 0xB7, 0x8C, 0xD4, 0x6A, 0x2F}};

struct IHOXMessageObjectFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0; // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0; // 11
    // The first three arguments are all DWORD, so the compiler does not notice swapped ones:
    // message id first, then the low word, then the high.
    virtual HRESULT STDMETHODCALLTYPE CreateBaseMessage(DWORD id, DWORD objectIdLow, DWORD objectIdHigh,
                                                        REFGUID messageClass, IHOXMessage** message) = 0; // 12

protected:
    ~IHOXMessageObjectFactory() = default;
};
