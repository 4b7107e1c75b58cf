// The unit of a channel's values, with its prefix.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IUnitName = {0x1EE2DF96, 0x8277, 0xB361, {0xC5, 0x19, 0xBA, 0xCA, 0xE5, 0x25, 0x53, 0x52}};

// Prefix codes.
inline constexpr LONG kUnitPrefixNone = 1;

struct IUnitName : IUnknown {
    // The unit with its prefix, for example "V" or "mV".
    virtual HRESULT STDMETHODCALLTYPE GetText(IVYRString** text) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE GetPrefix(LONG* prefix) = 0;    // 4

protected:
    ~IUnitName() = default;
};
