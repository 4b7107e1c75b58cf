// A data file's sampling setup, as its recording control gives it: the way to the settings of
// its sampling dialog.
#pragma once

#include "host/api/IKymoSamplingDialogSettings.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoSamplingSetup = {
    0xB0226C7A, 0x0D72, 0x46DC, {0xB2, 0x44, 0x2F, 0xF2, 0x1D, 0x4A, 0x00, 0x2D}};

struct IKymoSamplingSetup : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0; // 7
    // Null when the dialog keeps none.
    virtual HRESULT STDMETHODCALLTYPE GetDialogSettings(IKymoSamplingDialogSettings** settings) = 0; // 8

protected:
    ~IKymoSamplingSetup() = default;
};
