// Opens the host's progress windows.
#pragma once

#include "host/api/IKymoProgress.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Makes progress windows, which the caller then drives through the IKymoProgress it receives.
inline constexpr IID IID_IKymoProgressFactory = {
    0x687D45C8, 0xE91F, 0x4BC4, {0xA4, 0x3A, 0x40, 0xBF, 0xA5, 0x03, 0xA3, 0x0E}};

struct IKymoProgressFactory : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0; // 7
    // Title, text and button text share one type, so the compiler does not notice swapped
    // arguments. Text and button text can be changed later through SetText and SetButtonText, the
    // title not through IKymoProgress.
    virtual HRESULT STDMETHODCALLTYPE CreateProgress(LONG reserved1, IVYRString* title, IVYRString* text,
                                                     IVYRString* buttonText, LONG reserved2,
                                                     IKymoProgress** progress) = 0; // 8

protected:
    ~IKymoProgressFactory() = default;
};
