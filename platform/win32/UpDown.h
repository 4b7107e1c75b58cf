// The up-down control ("msctls_updown32"): two arrows that step a position through a range,
// optionally beside a buddy window whose text shows the position.
//
// The range runs from its minimum to its maximum, either way round: the up arrow (the right
// one with UDS_HORZ) moves the position towards the maximum. Until a range is set it is 100 to
// 0, so the up arrow counts down, as on Windows. Every step by the user first asks the parent
// with UDN_DELTAPOS (a nonzero answer cancels it), then tells it the new position with
// WM_VSCROLL (WM_HSCROLL with UDS_HORZ) and SB_THUMBPOSITION; releasing the mouse sends
// SB_ENDSCROLL. Setting the position or the range by message notifies nobody.
#pragma once

#include "platform/win32/NotifyHeader.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowMessages.h"

inline constexpr LPCWSTR UPDOWN_CLASSW = u"msctls_updown32";

inline constexpr DWORD UDS_WRAP = 0x0001;        // past one end goes on from the other
inline constexpr DWORD UDS_SETBUDDYINT = 0x0002; // the buddy's text is the position, read back too
inline constexpr DWORD UDS_ALIGNRIGHT = 0x0004;  // sits at the buddy's right, which narrows to make room
inline constexpr DWORD UDS_ALIGNLEFT = 0x0008;
inline constexpr DWORD UDS_AUTOBUDDY = 0x0010; // the window before it in the z-order is its buddy
inline constexpr DWORD UDS_ARROWKEYS = 0x0020; // the up and down keys step it, in the buddy too
inline constexpr DWORD UDS_HORZ = 0x0040;
inline constexpr DWORD UDS_NOTHOUSANDS = 0x0080; // no thousands separator in the buddy's text

inline constexpr UINT UDM_SETRANGE = WM_USER + 101; // lParam: maximum in the low word, minimum in the high
inline constexpr UINT UDM_GETRANGE = WM_USER + 102; // the same packing
inline constexpr UINT UDM_SETPOS = WM_USER + 103;   // lParam's low word; answers the previous position
inline constexpr UINT UDM_GETPOS = WM_USER + 104;   // high word nonzero when the buddy's text is no position
inline constexpr UINT UDM_SETBUDDY = WM_USER + 105; // answers the previous buddy
inline constexpr UINT UDM_GETBUDDY = WM_USER + 106;
inline constexpr UINT UDM_SETRANGE32 = WM_USER + 111; // wParam minimum, lParam maximum
inline constexpr UINT UDM_GETRANGE32 = WM_USER + 112; // wParam and lParam point to the minimum and maximum
inline constexpr UINT UDM_SETPOS32 = WM_USER + 113;   // lParam; answers the previous position
inline constexpr UINT UDM_GETPOS32 = WM_USER + 114;   // lParam: a BOOL set to TRUE on error, or null

inline constexpr int UD_MAXVAL = 0x7FFF;
inline constexpr int UD_MINVAL = -UD_MAXVAL;

inline constexpr UINT UDN_FIRST = 0U - 721U;
inline constexpr UINT UDN_DELTAPOS = UDN_FIRST - 1;

// UDN_DELTAPOS: the position now and the change the user asks for.
struct NMUPDOWN {
    NMHDR hdr;
    int iPos;
    int iDelta;
};
using LPNMUPDOWN = NMUPDOWN*;

// The scroll codes of the up-down's WM_VSCROLL and WM_HSCROLL (low word of wParam; the high
// word holds the position).
inline constexpr WORD SB_THUMBPOSITION = 4;
inline constexpr WORD SB_ENDSCROLL = 8;
