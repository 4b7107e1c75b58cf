// IUnknown: the root of every COM-style interface. Interfaces are abstract classes whose
// virtual functions are declared in slot order; none of them has a virtual destructor, so the
// slot layout is exactly the declared one.
//
// References, for every interface of the platform, the host and the module:
// - An interface pointer handed out through an out-parameter carries one reference, which the
//   caller now owns and must release (ComPtr::Out and ComPtr::Adopt take it over).
// - An interface pointer passed in as an argument stays the caller's: the callee borrows it for
//   the call and takes a reference of its own (AddRef, ComPtr::Share) only to keep it longer.
// - On failure an out-parameter is left null and carries nothing.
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
