// Runs host commands and answers their state.
#pragma once

#include "platform/com/Unknown.h"

// Receives commands by id, so one handler can serve many commands; CreateCommand takes it as the
// handler of a new command.
inline constexpr IID IID_IHOXCommandHandler = {
    0xCABF4000, 0xB54B, 0x4500, {0x95, 0xDA, 0xDB, 0x06, 0x09, 0x1C, 0x71, 0x72}};

struct IHOXCommandHandler : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) = 0;                                                    // 3
    // The state arrives as plain IUnknown: query it for IID_IHOXCommandState before calling
    // SetEnabled.
    virtual HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) = 0;                           // 4
    virtual HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) = 0; // 5

protected:
    ~IHOXCommandHandler() = default;
};
