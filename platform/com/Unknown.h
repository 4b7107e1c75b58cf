// IUnknown: the root of every COM-style interface. Interfaces are abstract classes whose
// virtual functions are declared in slot order; none of them has a virtual destructor, so the
// slot layout is exactly the declared one.
#pragma once

#include "platform/com/Guid.h"
#include "platform/win32/HResult.h"

inline constexpr IID IID_IUnknown = {0x00000000, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IUnknown {
    virtual HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) = 0; // 0
    virtual ULONG STDMETHODCALLTYPE AddRef() = 0;                                    // 1
    virtual ULONG STDMETHODCALLTYPE Release() = 0;                                   // 2

protected:
    ~IUnknown() = default;
};

using LPUNKNOWN = IUnknown*;
