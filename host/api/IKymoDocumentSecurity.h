// The first link of the chain through which a data file tells that it is signed or has GLP
// status: GetSecurityState gives an object that answers IKymoSecurityState, which answers
// IKymoSignedState only for such a file.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentSecurity = {
    0xC78A0A2E, 0x0D89, 0x4B52, {0xB2, 0x1D, 0x09, 0x46, 0x03, 0xAE, 0x09, 0x63}};

struct IKymoDocumentSecurity : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                        // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                        // 4
    virtual HRESULT STDMETHODCALLTYPE GetSecurityState(IUnknown** state) = 0; // 5

protected:
    ~IKymoDocumentSecurity() = default;
};
