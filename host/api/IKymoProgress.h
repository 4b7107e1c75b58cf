// A host progress window. SetPercent answers non-zero once the user pressed its button.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Updates an open progress window and, through the result of SetPercent, tells the caller about
// its button.
inline constexpr IID IID_IKymoProgress = {0xE14EC264, 0x9A1E, 0x4CB6, {0x89, 0x9F, 0x7D, 0x29, 0xA4, 0x50, 0xA9, 0x39}};

struct IKymoProgress : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                                    // 3
    // The result is not an HRESULT: SUCCEEDED would take 1 for success, so compare with 0. Long
    // work should call this regularly to notice the button.
    virtual LONG STDMETHODCALLTYPE SetPercent(LONG percent) = 0;                          // 4
    virtual HRESULT STDMETHODCALLTYPE SetText(IVYRString* text) = 0;                      // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                    // 6
    virtual HRESULT STDMETHODCALLTYPE SetButtonText(LONG reserved, IVYRString* text) = 0; // 7

protected:
    ~IKymoProgress() = default;
};
