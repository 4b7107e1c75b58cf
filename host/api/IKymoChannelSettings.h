// The channels of a data file and which of them are switched on.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IKymoChannelSettings = {
    0xFBDDC588, 0x5686, 0x4E93, {0xB7, 0x9F, 0x49, 0xDE, 0xD2, 0x91, 0xF4, 0xEE}};

struct IKymoChannelSettings : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetChannelCount(LONG* count) = 0; // 3
    // E_INVALIDARG for a channel outside 0 to count - 1.
    virtual HRESULT STDMETHODCALLTYPE IsChannelOn(LONG channel, VARIANT_BOOL* on) = 0; // 4

protected:
    ~IKymoChannelSettings() = default;
};
