// The keyboard: which keys are down and the messages that typing makes. Nobody presses real keys
// here: tests and scenarios do it through PlatformKeyboard, and the messages reach the focus
// window through the loop, as queued input does on Windows: WM_KEYDOWN, then the WM_CHAR that
// translating it makes (when the key makes a character), then WM_KEYUP. With no focus window
// the keys change only the key state.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string_view>

inline constexpr BYTE VK_BACK = 0x08;
inline constexpr BYTE VK_TAB = 0x09;
inline constexpr BYTE VK_RETURN = 0x0D;
inline constexpr BYTE VK_SHIFT = 0x10;
inline constexpr BYTE VK_CONTROL = 0x11;
inline constexpr BYTE VK_MENU = 0x12;
inline constexpr BYTE VK_ESCAPE = 0x1B;
inline constexpr BYTE VK_SPACE = 0x20;
inline constexpr BYTE VK_PRIOR = 0x21;
inline constexpr BYTE VK_NEXT = 0x22;
inline constexpr BYTE VK_END = 0x23;
inline constexpr BYTE VK_HOME = 0x24;
inline constexpr BYTE VK_LEFT = 0x25;
inline constexpr BYTE VK_UP = 0x26;
inline constexpr BYTE VK_RIGHT = 0x27;
inline constexpr BYTE VK_DOWN = 0x28;
inline constexpr BYTE VK_INSERT = 0x2D;
inline constexpr BYTE VK_DELETE = 0x2E;
// '0' to '9' and 'A' to 'Z' are their own key codes.
inline constexpr BYTE VK_F1 = 0x70;
inline constexpr BYTE VK_F4 = 0x73;
inline constexpr BYTE VK_OEM_1 = 0xBA;      // ';' and ':'
inline constexpr BYTE VK_OEM_PLUS = 0xBB;   // '=' and '+'
inline constexpr BYTE VK_OEM_COMMA = 0xBC;  // ',' and '<'
inline constexpr BYTE VK_OEM_MINUS = 0xBD;  // '-' and '_'
inline constexpr BYTE VK_OEM_PERIOD = 0xBE; // '.' and '>'
inline constexpr BYTE VK_OEM_2 = 0xBF;      // '/' and '?'
// A character that no key of the layout makes, typed as itself.
inline constexpr BYTE VK_PACKET = 0xE7;

// A message as a loop takes it from the queue.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    DWORD time;
    POINT pt;
};
using LPMSG = MSG*;

// The key's state as of the keyboard message being handled: the high bit while it is down, the
// low bit toggled by each press.
SHORT GetKeyState(int key);
// The same for now, including keys whose messages still wait in the queue (the high bit only).
SHORT GetAsyncKeyState(int key);

namespace PlatformKeyboard {

// Sees each keyboard message before it is dispatched, as a message loop does before it
// translates and dispatches (OWL's application asks its windows' PreProcessMsg there): true
// keeps the message from the window, and a WM_KEYDOWN kept back makes no WM_CHAR. One filter for
// the process (OWL's edits set theirs when they are made); null removes it.
using Filter = bool (*)(MSG& message);
void SetFilter(Filter filter);

// A key goes down or up (US layout; Shift and Control count as they are held).
void Press(BYTE key);
void Release(BYTE key);
// Down and up.
void Stroke(BYTE key);
// Each character as the keys that make it: its key (with Shift for capitals and shifted signs)
// down, its WM_CHAR, its key up. "\r" is Enter, "\b" Backspace, "\t" Tab.
void Type(std::u16string_view text);
// Every key up and no filter, without messages (tests that share a program).
void Reset();

} // namespace PlatformKeyboard
