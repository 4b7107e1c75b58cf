// Window timers: repeating items of the event queue, so they follow the clock, virtual or real.
// Each period sends WM_TIMER (wParam the id) to the window's procedure, or calls the TIMERPROC
// in its place when one is given. A timer that falls behind fires once and resumes on
// its grid of periods, never in the past: missed periods are skipped, not queued.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

inline constexpr UINT USER_TIMER_MINIMUM = 0x0000000A;
inline constexpr UINT USER_TIMER_MAXIMUM = 0x7FFFFFFF;

// Setting a timer again with the same window and id replaces it. Answers the id (1 for id 0 on
// a window), or 0 on failure. Without a window, `procedure` is needed and the answer is a new id.
UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure);
// FALSE for a timer that does not exist.
BOOL KillTimer(HWND window, UINT_PTR id);
