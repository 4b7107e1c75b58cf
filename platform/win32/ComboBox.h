// "ComboBox": a selection field with a button that drops a list of texts down below it. A
// drop-down list (CBS_DROPDOWNLIST) shows the selected item; a drop-down (CBS_DROPDOWN) has a
// text part that the user types into: an "Edit" child with id 1001 and the combo box's font,
// which takes the focus given to the combo box (with its text all selected) and holds the text
// of WM_SETTEXT and WM_GETTEXT. The user picks an item with the mouse in the dropped list or
// with the arrow keys, Page Up and Down, and in a drop-down list also Home, End and the first
// letter; F4 drops the list or closes it. A picked item's text goes into the text part, all
// selected; what the user types there selects no item (while the list is dropped, the first
// item that begins with it). CB_LIMITTEXT bounds what the user types into the text part (0: no
// bound but the largest); a text set by WM_SETTEXT is kept whole. CB_GETEDITSEL and
// CB_SETEDITSEL read and set the text part's selection (CB_ERR without one). The parent hears
// WM_COMMAND with the notifications below, CBN_EDITUPDATE and CBN_EDITCHANGE for each change
// the user makes to the text part; setting the selection or the text by message notifies nobody.
//
// The messages, styles and answers are those of Windows: CB_ERR for an index that names no
// item. An owner-drawn combo box without CBS_HASSTRINGS keeps the lParam of CB_ADDSTRING and
// CB_INSERTSTRING as the item's value instead of a text.
#pragma once

#include "platform/win32/ListBox.h"

inline constexpr LPCWSTR WC_COMBOBOXW = u"ComboBox";

inline constexpr DWORD CBS_SIMPLE = 0x0001;
inline constexpr DWORD CBS_DROPDOWN = 0x0002;
inline constexpr DWORD CBS_DROPDOWNLIST = 0x0003;
inline constexpr DWORD CBS_OWNERDRAWFIXED = 0x0010;
inline constexpr DWORD CBS_OWNERDRAWVARIABLE = 0x0020;
inline constexpr DWORD CBS_AUTOHSCROLL = 0x0040;
inline constexpr DWORD CBS_SORT = 0x0100;
inline constexpr DWORD CBS_HASSTRINGS = 0x0200;
inline constexpr DWORD CBS_NOINTEGRALHEIGHT = 0x0400;

inline constexpr LRESULT CB_OKAY = 0;
inline constexpr LRESULT CB_ERR = -1;
inline constexpr LRESULT CB_ERRSPACE = -2;

inline constexpr UINT CB_GETEDITSEL = 0x0140;
inline constexpr UINT CB_LIMITTEXT = 0x0141;
inline constexpr UINT CB_SETEDITSEL = 0x0142;
inline constexpr UINT CB_ADDSTRING = 0x0143;
inline constexpr UINT CB_DELETESTRING = 0x0144;
inline constexpr UINT CB_GETCOUNT = 0x0146;
inline constexpr UINT CB_GETCURSEL = 0x0147;
inline constexpr UINT CB_GETLBTEXT = 0x0148;
inline constexpr UINT CB_GETLBTEXTLEN = 0x0149;
inline constexpr UINT CB_INSERTSTRING = 0x014A;
inline constexpr UINT CB_RESETCONTENT = 0x014B;
inline constexpr UINT CB_FINDSTRING = 0x014C;
inline constexpr UINT CB_SELECTSTRING = 0x014D;
inline constexpr UINT CB_SETCURSEL = 0x014E;
inline constexpr UINT CB_SHOWDROPDOWN = 0x014F;
inline constexpr UINT CB_GETITEMDATA = 0x0150;
inline constexpr UINT CB_SETITEMDATA = 0x0151;
inline constexpr UINT CB_GETDROPPEDCONTROLRECT = 0x0152;
inline constexpr UINT CB_SETITEMHEIGHT = 0x0153;
inline constexpr UINT CB_GETITEMHEIGHT = 0x0154;
inline constexpr UINT CB_GETDROPPEDSTATE = 0x0157;
inline constexpr UINT CB_FINDSTRINGEXACT = 0x0158;

inline constexpr WORD CBN_ERRSPACE = static_cast<WORD>(-1);
inline constexpr WORD CBN_SELCHANGE = 1;
inline constexpr WORD CBN_DBLCLK = 2;
inline constexpr WORD CBN_SETFOCUS = 3;
inline constexpr WORD CBN_KILLFOCUS = 4;
inline constexpr WORD CBN_EDITCHANGE = 5;
inline constexpr WORD CBN_EDITUPDATE = 6;
inline constexpr WORD CBN_DROPDOWN = 7;
inline constexpr WORD CBN_CLOSEUP = 8;
inline constexpr WORD CBN_SELENDOK = 9;
inline constexpr WORD CBN_SELENDCANCEL = 10;
