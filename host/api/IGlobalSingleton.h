// A module's process-wide object, initialised with the host object and terminated before
// the module is unloaded.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IGlobalSingleton = {
    0x7096A506, 0xF515, 0x4045, {0xA7, 0x36, 0x31, 0x2F, 0x18, 0xC7, 0x75, 0x27}};

struct IGlobalSingleton : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Initialize(IUnknown* hostObject) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Terminate() = 0;                      // 4

protected:
    ~IGlobalSingleton() = default;
};
