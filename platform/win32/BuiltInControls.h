// The control classes every process has from the start. Their state lives in each window's
// extra bytes, and their text is kept by DefWindowProcW.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <span>
#include <string>

struct HDC__;
using HDC = HDC__*;

namespace BuiltInControls {

struct ClassInfo {
    LPCWSTR name;
    WNDPROC procedure;
    int windowExtra;
};

std::span<const ClassInfo> Classes();

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ProgressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Check state, BST_PUSHED and BST_FOCUS, font, image.
inline constexpr int kButtonExtra = 4 * sizeof(LONG_PTR);
inline constexpr int kProgressExtra = 3 * sizeof(LONG_PTR);
// Bitmap, icon, font.
inline constexpr int kStaticExtra = 3 * sizeof(LONG_PTR);

// What a button shows in one paint.
struct ButtonLook {
    DWORD style = 0;
    LONG_PTR check = 0;
    bool pushed = false;
    bool focused = false;
    bool enabled = true;
    bool isDefault = false;
    std::u16string text;
};
struct HBITMAP__;
using HBITMAP = HBITMAP__*;
// Draws the static of that style within `rect` (StaticPainting.cpp) with its bitmap, if any,
// into a context with its font selected.
void PaintStatic(HWND window, HDC dc, DWORD style, RECT rect, HBITMAP bitmap, HICON icon = nullptr);
// Draws the bar of that style within `rect` (ProgressPainting.cpp).
void PaintProgress(HDC dc, DWORD style, RECT rect, int low, int high, int position);
// Draws the button (ButtonPainting.cpp) into a context with its font selected.
void PaintButton(HWND window, HDC dc, ButtonLook look);

} // namespace BuiltInControls
