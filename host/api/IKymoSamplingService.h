// The host's sampling service; IsBusy gives non-zero while the recording hardware is busy.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

// Tells whether the recording hardware is in use, for the host as a whole rather than for one data
// file.
inline constexpr IID IID_IKymoSamplingService = {
    0xD7E12109, 0x0567, 0x4777, {0xAE, 0x56, 0x21, 0xE4, 0x11, 0xC1, 0x9B, 0x27}};

struct IKymoSamplingService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;               // 10
    virtual HRESULT STDMETHODCALLTYPE Reserved11() = 0;               // 11
    // Not the same question as IKymoDocument's IsBusy, which concerns one file and sits at index
    // 8, not 12. Read busy only after the call succeeded, and test it against VARIANT_FALSE, since
    // true is -1.
    virtual HRESULT STDMETHODCALLTYPE IsBusy(VARIANT_BOOL* busy) = 0; // 12

protected:
    ~IKymoSamplingService() = default;
};
