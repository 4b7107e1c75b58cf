// The host's preference store: values by full path (key path, backslash, value name).
#pragma once

#include "host/api/IKymoPreferenceKey.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Writes preferences one at a time and reads them back key by key: WriteValue stores a text, and
// OpenKey gives an object whose NextValue walks the stored pairs.
inline constexpr IID IID_IKymoPreferenceStore = {
    0xB0E0E9B6, 0xA54A, 0x4D72, {0x9B, 0xBE, 0x64, 0xEB, 0x4B, 0x2F, 0x7A, 0x22}};

struct IKymoPreferenceStore : IUnknown {
    // Path and value are both texts, so a number has to be turned into text first. For key path
    // A\B and value name C the path is A\B\C.
    virtual HRESULT STDMETHODCALLTYPE WriteValue(IVYRString* path, IVYRString* text) = 0;      // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                                         // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                                         // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                                         // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;                                         // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;                                         // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;                                         // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                                        // 10
    // To find one value, walk the opened key and compare names.
    virtual HRESULT STDMETHODCALLTYPE OpenKey(IVYRString* path, IKymoPreferenceKey** key) = 0; // 11

protected:
    ~IKymoPreferenceStore() = default;
};
