// Offers a data file's messages to the hooks registered with it.
#pragma once

#include "host/api/IMessageHook.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IMessageHookRegistry = {
    0x4F0C220A, 0x3413, 0x453A, {0x92, 0xDC, 0xA5, 0x2E, 0x55, 0x1E, 0x18, 0xDB}};

struct IMessageHookRegistry : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE RegisterHook(IMessageHook* hook) = 0;   // 3
    virtual HRESULT STDMETHODCALLTYPE UnregisterHook(IMessageHook* hook) = 0; // 4

protected:
    ~IMessageHookRegistry() = default;
};
