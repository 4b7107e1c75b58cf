// Image lists: images of one size kept side by side, each with its mask (ILC_MASK) or its alpha
// (ILC_COLOR32), drawn transparently, on a background colour, or as mask or image alone.
#pragma once

#include "platform/gdi/GdiTypes.h"

struct HIMAGELIST__;
using HIMAGELIST = HIMAGELIST__*;

inline constexpr UINT ILC_MASK = 0x00000001;
inline constexpr UINT ILC_COLOR = 0x00000000;
inline constexpr UINT ILC_COLORDDB = 0x000000FE;
inline constexpr UINT ILC_COLOR4 = 0x00000004;
inline constexpr UINT ILC_COLOR8 = 0x00000008;
inline constexpr UINT ILC_COLOR16 = 0x00000010;
inline constexpr UINT ILC_COLOR24 = 0x00000018;
inline constexpr UINT ILC_COLOR32 = 0x00000020;

inline constexpr UINT ILD_NORMAL = 0x00000000;
inline constexpr UINT ILD_TRANSPARENT = 0x00000001;
inline constexpr UINT ILD_BLEND25 = 0x00000002;
inline constexpr UINT ILD_FOCUS = ILD_BLEND25;
inline constexpr UINT ILD_BLEND50 = 0x00000004;
inline constexpr UINT ILD_SELECTED = ILD_BLEND50;
inline constexpr UINT ILD_MASK = 0x00000010;
inline constexpr UINT ILD_IMAGE = 0x00000020;

inline constexpr COLORREF CLR_NONE = 0xFFFFFFFF;
inline constexpr COLORREF CLR_DEFAULT = 0xFF000000;

// Images of cx x cy (1 to 256 pixels a side); `initial` and `grow` only reserve room. Null with
// ERROR_INVALID_PARAMETER for sizes out of range.
HIMAGELIST ImageList_Create(int cx, int cy, UINT flags, int initial, int grow);
BOOL ImageList_Destroy(HIMAGELIST list);
// -1 for a list of no such handle.
int ImageList_GetImageCount(HIMAGELIST list);
BOOL ImageList_GetIconSize(HIMAGELIST list, int* cx, int* cy);

// Adds as many images as the bitmap holds side by side (its width / cx, at least one; a part
// beyond the bitmap stays transparent), the mask's white pixels transparent; with a null mask,
// or without ILC_MASK, the images are opaque. ILC_COLOR32 keeps the bitmap's alpha when it has
// any. Answers the first new index, or -1 (the list unchanged).
int ImageList_Add(HIMAGELIST list, HBITMAP image, HBITMAP mask);
// As ImageList_Add with the pixels of colour `maskColour` transparent; on Windows these become
// black in the image, and here too.
int ImageList_AddMasked(HIMAGELIST list, HBITMAP image, COLORREF maskColour);
// The icon drawn at the list's size replaces image `index`, or is added for -1. Answers its
// index, or -1.
int ImageList_ReplaceIcon(HIMAGELIST list, int index, HICON icon);
inline int ImageList_AddIcon(HIMAGELIST list, HICON icon) { return ImageList_ReplaceIcon(list, -1, icon); }
// Removes image `index`, or every image for -1.
BOOL ImageList_Remove(HIMAGELIST list, int index);

// The colour that ILD_NORMAL fills transparent parts with; CLR_NONE (the start) draws them
// transparent. Answers the previous colour.
COLORREF ImageList_SetBkColor(HIMAGELIST list, COLORREF background);
COLORREF ImageList_GetBkColor(HIMAGELIST list);

// Draws image `index` at (x, y): ILD_NORMAL over the list's background colour (transparent
// while it is CLR_NONE), ILD_TRANSPARENT always transparent, ILD_MASK the mask alone (black
// where opaque, white where transparent), ILD_IMAGE the image without its mask.
BOOL ImageList_Draw(HIMAGELIST list, int index, HDC dc, int x, int y, UINT style);
// As ImageList_Draw in `dx` x `dy` pixels of the image (0: the whole width or height), with
// `background` in place of the list's colour (CLR_DEFAULT: the list's, CLR_NONE: transparent).
// `foreground` and the blend styles are accepted and draw as ILD_NORMAL: no caller blends.
BOOL ImageList_DrawEx(HIMAGELIST list, int index, HDC dc, int x, int y, int dx, int dy, COLORREF background,
                      COLORREF foreground, UINT style);
