// The host's writer of help texts, one line at a time.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IHelpWriter = {0x9A41D6C8, 0x0E2B, 0x47F3, {0xB5, 0x6D, 0x18, 0xC4, 0x72, 0x9E, 0x3A, 0x50}};

struct IHelpWriter : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                             // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                             // 4
    virtual HRESULT STDMETHODCALLTYPE WriteLine(IVYRString* line, LONG flags) = 0; // 5

protected:
    ~IHelpWriter() = default;
};
