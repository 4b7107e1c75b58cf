// "Edit": the single-line text field of dialogs. It keeps its text (through DefWindowProcW),
// a selection with an anchor and a caret, a limit on what the user may type, the modified flag
// and a scroll position; it takes typed characters, Backspace and Delete, the arrow, Home and
// End keys (with Shift to select) and the mouse, and tells its parent by WM_COMMAND:
// EN_SETFOCUS and EN_KILLFOCUS, EN_UPDATE then EN_CHANGE after every change of its text (also
// by WM_SETTEXT and EM_REPLACESEL), EN_MAXTEXT when typing would pass the limit or, without
// ES_AUTOHSCROLL, the field's width. A character refused (read-only, ES_NUMBER, the limit)
// beeps. ES_MULTILINE fields behave as single-line ones; there is no clipboard and no undo.
// The frame is non-client: one pixel for WS_BORDER, a sunken two-pixel edge for
// WS_EX_CLIENTEDGE.
#pragma once

#include "platform/win32/DialogCodes.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

inline constexpr LPCWSTR WC_EDITW = u"Edit";

inline constexpr DWORD WS_EX_CLIENTEDGE = 0x00000200;

inline constexpr DWORD ES_LEFT = 0x0000;
inline constexpr DWORD ES_CENTER = 0x0001;
inline constexpr DWORD ES_RIGHT = 0x0002;
inline constexpr DWORD ES_MULTILINE = 0x0004;
inline constexpr DWORD ES_UPPERCASE = 0x0008;
inline constexpr DWORD ES_LOWERCASE = 0x0010;
inline constexpr DWORD ES_PASSWORD = 0x0020;
inline constexpr DWORD ES_AUTOVSCROLL = 0x0040;
inline constexpr DWORD ES_AUTOHSCROLL = 0x0080;
inline constexpr DWORD ES_NOHIDESEL = 0x0100;
inline constexpr DWORD ES_READONLY = 0x0800;
inline constexpr DWORD ES_WANTRETURN = 0x1000;
inline constexpr DWORD ES_NUMBER = 0x2000;

inline constexpr UINT EM_GETSEL = 0x00B0;
inline constexpr UINT EM_SETSEL = 0x00B1;
inline constexpr UINT EM_SCROLLCARET = 0x00B7;
inline constexpr UINT EM_GETMODIFY = 0x00B8;
inline constexpr UINT EM_SETMODIFY = 0x00B9;
inline constexpr UINT EM_GETLINECOUNT = 0x00BA;
inline constexpr UINT EM_LINELENGTH = 0x00C1;
inline constexpr UINT EM_REPLACESEL = 0x00C2;
inline constexpr UINT EM_GETLINE = 0x00C4;
inline constexpr UINT EM_LIMITTEXT = 0x00C5;
inline constexpr UINT EM_SETLIMITTEXT = EM_LIMITTEXT;
inline constexpr UINT EM_CANUNDO = 0x00C6;
inline constexpr UINT EM_SETREADONLY = 0x00CF;
inline constexpr UINT EM_GETLIMITTEXT = 0x00D5;
inline constexpr UINT EM_POSFROMCHAR = 0x00D6;
inline constexpr UINT EM_CHARFROMPOS = 0x00D7;

inline constexpr UINT WM_CLEAR = 0x0303;

inline constexpr WORD EN_SETFOCUS = 0x0100;
inline constexpr WORD EN_KILLFOCUS = 0x0200;
inline constexpr WORD EN_CHANGE = 0x0300;
inline constexpr WORD EN_UPDATE = 0x0400;
inline constexpr WORD EN_MAXTEXT = 0x0501;

// What the user may type before EM_LIMITTEXT, and what a limit of 0 means.
inline constexpr LRESULT kEditDefaultLimit = 0x7FFF;
inline constexpr LRESULT kEditLargestLimit = 0x7FFFFFFE;

namespace BuiltInControls {

LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Anchor, caret, first shown character, limit, flags, font.
inline constexpr int kEditExtra = 6 * sizeof(LONG_PTR);

} // namespace BuiltInControls
