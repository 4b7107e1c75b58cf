// A class object that a module registers with the framework.
#pragma once

#include "platform/com/Bstr.h"
#include "platform/com/Unknown.h"

// Identifies a class object by number, GUID and name; ICustomDocClass derives from it and goes on
// at slot 7, so a method added here would shift that interface's slots.
inline constexpr IID IID_IHOXClassObject = {
    0x4AE1D31A, 0x2D6B, 0x45D6, {0x8F, 0x39, 0xA6, 0x90, 0x25, 0xFE, 0x06, 0x76}};

struct IHOXClassObject : IUnknown {
    virtual LONG STDMETHODCALLTYPE GetClassId() = 0;                    // 3
    virtual const GUID* STDMETHODCALLTYPE GetCLSID() = 0;               // 4
    virtual HRESULT STDMETHODCALLTYPE GetName(BSTR* name) = 0;          // 5
    virtual HRESULT STDMETHODCALLTYPE IsClass(const GUID* classId) = 0; // 6

protected:
    ~IHOXClassObject() = default;
};
