// Showing and hiding a window with an animation. Nothing moves on a headless desktop: the call
// takes its time on the clock, as it blocks on Windows, shows or hides the window, and is kept
// for tests to see.
#pragma once

#include "platform/win32/WinTypes.h"

#include <vector>

inline constexpr DWORD AW_HOR_POSITIVE = 0x00000001;
inline constexpr DWORD AW_HOR_NEGATIVE = 0x00000002;
inline constexpr DWORD AW_VER_POSITIVE = 0x00000004;
inline constexpr DWORD AW_VER_NEGATIVE = 0x00000008;
inline constexpr DWORD AW_CENTER = 0x00000010;
inline constexpr DWORD AW_HIDE = 0x00010000;
inline constexpr DWORD AW_ACTIVATE = 0x00020000;
inline constexpr DWORD AW_SLIDE = 0x00040000;
inline constexpr DWORD AW_BLEND = 0x00080000;

// FALSE, changing nothing, for an invalid window, a window already shown (hidden with AW_HIDE),
// a blend of a child window, or AW_BLEND with AW_CENTER or AW_SLIDE. Shows without activating
// unless AW_ACTIVATE is given.
BOOL AnimateWindow(HWND window, DWORD timeMs, DWORD flags);

namespace PlatformWindows {

struct Animation {
    DWORD flags;
    DWORD timeMs;
};

// The animations the window ran, oldest first; empty once the window is gone.
std::vector<Animation> AnimationsOf(HWND window);

} // namespace PlatformWindows
