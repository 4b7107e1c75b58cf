// Icons: a colour image (32 bits, premultiplied alpha) and a monochrome mask (white where the
// icon is transparent), and the system's standard icons drawn for this platform. They are
// user32's objects on Windows; here they live with the drawing layer, the lowest library that
// can draw them, so that everything that draws (controls, image lists, the shell) reaches them.
#pragma once

#include "platform/gdi/GdiTypes.h"

// Standard icons, the names that LoadIconW and LoadImageW take with a null instance.
inline const LPCWSTR IDI_APPLICATION = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32512));
inline const LPCWSTR IDI_HAND = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32513));
inline const LPCWSTR IDI_QUESTION = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32514));
inline const LPCWSTR IDI_EXCLAMATION = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32515));
inline const LPCWSTR IDI_ASTERISK = reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(32516));
inline const LPCWSTR IDI_ERROR = IDI_HAND;
inline const LPCWSTR IDI_WARNING = IDI_EXCLAMATION;
inline const LPCWSTR IDI_INFORMATION = IDI_ASTERISK;

inline constexpr DWORD ERROR_INVALID_ICON_HANDLE = 1402;
inline constexpr DWORD ERROR_RESOURCE_NAME_NOT_FOUND = 1814;

inline constexpr UINT IMAGE_BITMAP = 0;
inline constexpr UINT IMAGE_ICON = 1;
inline constexpr UINT IMAGE_CURSOR = 2;

inline constexpr UINT LR_DEFAULTCOLOR = 0x0000;
inline constexpr UINT LR_DEFAULTSIZE = 0x0040;
inline constexpr UINT LR_SHARED = 0x8000;

inline constexpr UINT DI_MASK = 0x0001;
inline constexpr UINT DI_IMAGE = 0x0002;
inline constexpr UINT DI_NORMAL = 0x0003;
inline constexpr UINT DI_DEFAULTSIZE = 0x0008;

struct ICONINFO {
    BOOL fIcon;
    DWORD xHotspot;
    DWORD yHotspot;
    HBITMAP hbmMask;
    HBITMAP hbmColor;
};
using PICONINFO = ICONINFO*;

// The system's icon sizes at its pixels per inch: 32 (large) and 16 (small) at 96.
int LargeIconSize();
int SmallIconSize();

// A standard icon at the large size, shared: the same handle every time, never destroyed.
// Null, with ERROR_RESOURCE_NAME_NOT_FOUND, for another name or a non-null instance (this
// platform keeps no icon resources of modules).
HICON LoadIconW(HINSTANCE instance, LPCWSTR name);
// IMAGE_ICON of a standard icon at cx x cy, each 0 meaning the large size. With LR_SHARED one
// handle per name and size, never destroyed; without it a new icon that the caller destroys.
// IMAGE_BITMAP goes to the bitmap loader below. Other types and names fail as LoadIconW does.
HANDLE LoadImageW(HINSTANCE instance, LPCWSTR name, UINT type, int cx, int cy, UINT flags);
// Who answers LoadImageW's IMAGE_BITMAP: the window layer, which keeps the modules' resources,
// sets itself here when it loads. Until then bitmaps fail as other names do.
using BitmapImageLoader = HBITMAP (*)(HINSTANCE instance, LPCWSTR name, int cx, int cy, UINT flags);
void SetBitmapImageLoader(BitmapImageLoader loader);

// The icon takes copies of the bitmaps, which must be of one size: the mask (white where
// transparent) is required; without a colour bitmap the icon is black where the mask is not
// white. A colour bitmap with alpha in any pixel is taken as premultiplied and its alpha rules.
HICON CreateIconIndirect(PICONINFO info);
// New copies of the icon's bitmaps, which the caller deletes.
BOOL GetIconInfo(HICON icon, PICONINFO info);
HICON CopyIcon(HICON icon);
// TRUE for a shared icon, which stays.
BOOL DestroyIcon(HICON icon);

// Draws the icon at its size (or cx x cy when not 0; DI_DEFAULTSIZE takes the large size for
// 0). DI_NORMAL blends the colour image by its alpha where it has any, else by the mask;
// DI_MASK alone draws the mask, DI_IMAGE alone the colour image without transparency. A
// `background` brush fills the rectangle first.
BOOL DrawIconEx(HDC dc, int x, int y, HICON icon, int cx, int cy, UINT step, HBRUSH background, UINT flags);
// DrawIconEx at the large size with DI_NORMAL.
BOOL DrawIcon(HDC dc, int x, int y, HICON icon);
