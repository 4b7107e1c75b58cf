// A file type that a module offers to the host.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

// Lets a module describe one file type through getters alone: the results come back through out
// parameters, and the HRESULT is left to report failure.
inline constexpr IID IID_IDocFileDescr = {0xE2B33DC9, 0xD56B, 0x41CA, {0xA9, 0x6A, 0x8F, 0x7D, 0xFA, 0x9C, 0x3A, 0x4F}};

struct IDocFileDescr : IUnknown {
    // By COM convention the returned string carries a reference that the caller releases.
    virtual HRESULT STDMETHODCALLTYPE GetExtension(IVYRString** extension) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE GetTypeName(IVYRString** typeName) = 0;   // 4
    virtual HRESULT STDMETHODCALLTYPE GetFlags(LONG* flags) = 0;                // 5
    virtual HRESULT STDMETHODCALLTYPE GetTypeId(LONG* typeId) = 0;              // 6
    virtual HRESULT STDMETHODCALLTYPE GetValue(LONG* value) = 0;                // 7

protected:
    ~IDocFileDescr() = default;
};
