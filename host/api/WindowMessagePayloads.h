// The payloads of the persistent-window messages (kMsgWindowPosition, kMsgWindowShowState,
// kMsgWindowClosed), the same in both directions: a descriptor word whose meaning is the
// host's, the window id's two words (the low word first), then the message's own words.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>

inline constexpr DWORD kWindowPositionDescriptor = 2068;
inline constexpr DWORD kWindowStateDescriptor = 276;

// Screen coordinates, or the parent's client coordinates for a window that asks for them.
struct WindowPositionPayload {
    DWORD descriptor;
    DWORD windowIdLow;
    DWORD windowIdHigh;
    LONG left;
    LONG top;
    LONG right;
    LONG bottom;
};
static_assert(sizeof(WindowPositionPayload) == 28 && offsetof(WindowPositionPayload, left) == 12);

// The show state's system command (SC_MINIMIZE, SC_MAXIMIZE, SC_RESTORE), or the closed
// message's flag: 0 in notices; a close request is obeyed only when it is 0.
struct WindowStatePayload {
    DWORD descriptor;
    DWORD windowIdLow;
    DWORD windowIdHigh;
    DWORD value;
};
static_assert(sizeof(WindowStatePayload) == 16 && offsetof(WindowStatePayload, value) == 12);
