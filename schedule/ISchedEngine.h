// The engine's own interface for starting, stopping and turning a schedule. It is handed out
// as a plain pointer to the engine: QueryInterface does not answer it.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

inline constexpr IID IID_ISchedEngine = {0xD228ACB7, 0xF63B, 0x4877, {0x97, 0x78, 0x53, 0x5A, 0x2D, 0x58, 0x15, 0x9D}};

struct ISchedEngine : IUnknown {
    // Every caller passes 0 as the reserved argument.
    virtual HRESULT STDMETHODCALLTYPE StartSchedule(LONG reserved) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE StopSchedule(LONG reserved) = 0;  // 4
    // S_OK when the turn just given is the last of the pass, else E_FAIL.
    virtual HRESULT STDMETHODCALLTYPE NextTransmitter(LONG reserved) = 0; // 5

protected:
    ~ISchedEngine() = default;
};
