// The state of one host command while the host asks a command handler about it; the handler
// answers through it. Handed to IHOXCommandHandler::QueryCommandState as IUnknown.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXCommandState = {
    0x7E20F1D8, 0x3C7F, 0x4D41, {0x85, 0xA7, 0x5D, 0x1A, 0xF0, 0x55, 0x69, 0xA9}};

struct IHOXCommandState : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    // 0 disables the command; any other value (0xFFFF, -1) enables it.
    virtual HRESULT STDMETHODCALLTYPE SetEnabled(LONG enabled) = 0; // 4

protected:
    ~IHOXCommandState() = default;
};
