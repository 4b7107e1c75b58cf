// The date-time picker ("SysDateTimePick32"): a date and time shown in a format of fields, each
// of which the user selects (the mouse, the left and right keys) and steps (the up and down
// keys, its up-down with DTS_UPDOWN) or types. Fields step on their own, wrapping without
// carrying into the next (59 minutes and one more are 00 minutes of the same hour).
//
// The text shown is the window's text (WM_GETTEXT); until DTM_SETFORMATW gives a format, the
// style's own comes from the user's locale. The time starts as the local time at creation.
// Every change the user makes reaches the parent as DTN_DATETIMECHANGE; setting the time or the
// format by message notifies nobody. There is no drop-down calendar, no "none" check box and
// no callback field here.
#pragma once

#include "platform/win32/Clock.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/WinTypes.h"

inline constexpr LPCWSTR DATETIMEPICK_CLASSW = u"SysDateTimePick32";

inline constexpr DWORD DTS_SHORTDATEFORMAT = 0x0000;
inline constexpr DWORD DTS_UPDOWN = 0x0001; // an up-down steps the selected field
inline constexpr DWORD DTS_SHOWNONE = 0x0002;
inline constexpr DWORD DTS_LONGDATEFORMAT = 0x0004;
inline constexpr DWORD DTS_TIMEFORMAT = 0x0009; // includes DTS_UPDOWN
inline constexpr DWORD DTS_SHORTDATECENTURYFORMAT = 0x000C;
inline constexpr DWORD DTS_RIGHTALIGN = 0x0020;

inline constexpr UINT DTM_FIRST = 0x1000;
inline constexpr UINT DTM_GETSYSTEMTIME = DTM_FIRST + 1; // lParam: SYSTEMTIME*; answers GDT_VALID or GDT_ERROR
inline constexpr UINT DTM_SETSYSTEMTIME = DTM_FIRST + 2; // wParam GDT_VALID, lParam: SYSTEMTIME*; FALSE when refused
inline constexpr UINT DTM_SETFORMATW = DTM_FIRST + 50;   // lParam: the format, null for the style's own

inline constexpr LRESULT GDT_ERROR = -1;
inline constexpr LRESULT GDT_VALID = 0;
inline constexpr LRESULT GDT_NONE = 1;

inline constexpr UINT DTN_FIRST2 = 0U - 753U;
inline constexpr UINT DTN_DATETIMECHANGE = DTN_FIRST2 - 6;

// DTN_DATETIMECHANGE: the time now shown.
struct NMDATETIMECHANGE {
    NMHDR nmhdr;
    DWORD dwFlags; // GDT_VALID
    SYSTEMTIME st;
};
using LPNMDATETIMECHANGE = NMDATETIMECHANGE*;
