// An opened preference key; NextValue gives its (name, value text) pairs until it answers
// other than S_OK.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoPreferenceKey = {
    0x39CD4E21, 0x65ED, 0x4FBA, {0xB9, 0x39, 0x9D, 0xC8, 0xEA, 0xC6, 0x88, 0x84}};

struct IKymoPreferenceKey : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE NextValue(IVYRString** name, IVYRString** value) = 0; // 3

protected:
    ~IKymoPreferenceKey() = default;
};
