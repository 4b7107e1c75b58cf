// The shell's folder chooser and the item identifier lists it answers with. There is no
// screen: the chooser is a moment of the modal script (kind ModalScript::kFolderDialogKind)
// whose answer is the folder's path, or Cancel.
//
// The moment's caption is "Browse For Folder", its text the caller's title (lpszTitle), its
// style the flags and its owner the owner; `offered` holds "root", the folder the chooser
// starts from (empty: the whole machine). The path answered must be a full path (a drive path
// or a native one) without a character that no folder name holds; a folder that is not there
// is made, as the user makes it with the chooser's New Folder button, when the flags offer that
// button (BIF_NEWDIALOGSTYLE), and refused otherwise. A refused answer cancels the chooser and
// the moment keeps the reason. A callback (lpfn) is not called: there is no window to set up.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT BIF_RETURNONLYFSDIRS = 0x0001;
inline constexpr UINT BIF_EDITBOX = 0x0010;
inline constexpr UINT BIF_NEWDIALOGSTYLE = 0x0040;

#pragma pack(push, 1)
struct SHITEMID {
    USHORT cb; // of the whole item, cb included
    BYTE abID[1];
};
#pragma pack(pop)
struct ITEMIDLIST {
    SHITEMID mkid; // items follow one another; an item of cb 0 ends the list
};
using PIDLIST_ABSOLUTE = ITEMIDLIST*;
using PCIDLIST_ABSOLUTE = const ITEMIDLIST*;
using LPITEMIDLIST = ITEMIDLIST*;
using LPCITEMIDLIST = const ITEMIDLIST*;

using BFFCALLBACK = int (*)(HWND, UINT, LPARAM, LPARAM);

struct BROWSEINFOW {
    HWND hwndOwner;
    PCIDLIST_ABSOLUTE pidlRoot; // null: the whole machine
    LPWSTR pszDisplayName;      // out, MAX_PATH characters: the chosen folder's name
    LPCWSTR lpszTitle;
    UINT ulFlags;
    BFFCALLBACK lpfn;
    LPARAM lParam;
    int iImage;
};
using LPBROWSEINFOW = BROWSEINFOW*;

// The chosen folder's identifier list, which the caller frees with the task allocator
// (CoTaskMemFree, ILFree or the shell allocator's Free); null when cancelled or refused.
PIDLIST_ABSOLUTE SHBrowseForFolderW(LPBROWSEINFOW browse);
// The folder's path into `path` (MAX_PATH characters); FALSE, with an empty text, for a null
// list or one that names no folder of the file system.
BOOL SHGetPathFromIDListW(PCIDLIST_ABSOLUTE list, LPWSTR path);
// An identifier list of a path (the chooser's own form); null for a path longer than MAX_PATH.
PIDLIST_ABSOLUTE ILCreateFromPathW(LPCWSTR path);
void ILFree(PIDLIST_ABSOLUTE list);
