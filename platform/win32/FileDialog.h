// The open and save dialogs. There is no screen: each dialog is a moment of the modal script
// (kind ModalScript::kFileDialogKind) whose answer is the path the user chose, or Cancel.
//
// The moment's caption is the dialog's title ("Open" or "Save As" without one), its text the
// descriptions of the file types offered, a line each, its style the flags and its owner the
// owner. Its `offered` entries:
//   folder     the folder it opens in (lpstrInitialDir)
//   file       the name already in the file field (lpstrFile)
//   types      the file types, a line each: description, a tab, the patterns
//   type       the pattern of the type shown (nFilterIndex, 1-based; the first for 0)
//   extension  the default extension (lpstrDefExt)
//
// The path answered is taken as the user types it: a bare name or a relative path lies in the
// folder offered, and a name without an extension gets the default one. The answer is refused
// (the dialog ends as cancelled, the moment keeps the reason) for a path with a character that
// no file name holds, one that ends in a separator, or one that does not fit the caller's
// buffer. OFN_FILEMUSTEXIST and OFN_PATHMUSTEXIST refuse a file or folder that is not there.
// A save dialog with OFN_OVERWRITEPROMPT asks (a message box, MB_YESNO) before it answers
// with a file that exists; No leaves the dialog open for the next answer.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD OFN_READONLY = 0x00000001;
inline constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
inline constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
inline constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
inline constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
inline constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
inline constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
inline constexpr DWORD OFN_EXPLORER = 0x00080000;

// CommDlgExtendedError
inline constexpr DWORD CDERR_STRUCTSIZE = 0x0001;
inline constexpr DWORD CDERR_INITIALIZATION = 0x0002;
inline constexpr DWORD FNERR_INVALIDFILENAME = 0x3002;
inline constexpr DWORD FNERR_BUFFERTOOSMALL = 0x3003;

using LPOFNHOOKPROC = UINT_PTR (*)(HWND, UINT, WPARAM, LPARAM);

struct OPENFILENAMEW {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCWSTR lpstrFilter; // description, pattern, ..., ending in a double NUL
    LPWSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPWSTR lpstrFile; // in: the name shown; out: the full path
    DWORD nMaxFile;   // characters of lpstrFile, its NUL included
    LPWSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCWSTR lpstrInitialDir;
    LPCWSTR lpstrTitle;
    DWORD Flags;
    WORD nFileOffset;    // out: where the file name starts in lpstrFile
    WORD nFileExtension; // out: where its extension starts, after the dot; 0 for none
    LPCWSTR lpstrDefExt; // without the dot
    LPARAM lCustData;
    LPOFNHOOKPROC lpfnHook;
    LPCWSTR lpTemplateName;
    void* pvReserved;
    DWORD dwReserved;
    DWORD FlagsEx;
};
static_assert(sizeof(void*) != 8 || sizeof(OPENFILENAMEW) == 152, "the 64-bit layout callers size it by");

using LPOPENFILENAMEW = OPENFILENAMEW*;

// TRUE with the path in lpstrFile when the user chose one. FALSE when cancelled or refused, and
// then CommDlgExtendedError tells which: 0 for the user's Cancel, CDERR_STRUCTSIZE for a wrong
// lStructSize, CDERR_INITIALIZATION for no buffer or flags not offered here (multiple
// selection, hooks, templates), FNERR_INVALIDFILENAME or FNERR_BUFFERTOOSMALL for a path
// refused. No moment is taken for a structure that cannot be used.
BOOL GetOpenFileNameW(LPOPENFILENAMEW dialog);
BOOL GetSaveFileNameW(LPOPENFILENAMEW dialog);
// Why the last open or save dialog of this thread ended without a path.
DWORD CommDlgExtendedError();
