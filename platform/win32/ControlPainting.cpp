/*
 * Supplies the painting steps that the built-in controls have in common. Its state comes from two
 * places: the window table, copied under its lock into a DrawingState, and an extra window value
 * that keeps the font handle from WM_SETFONT until a paint selects it. A control's procedure hands
 * its erase and paint messages to PaintCycle, which calls back the control's own drawing, and ends
 * in DefControlProc, which settles the font messages before the default procedure gets the rest.
 */
#include "platform/win32/ControlPainting.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <iterator>
#include <mutex>

namespace ControlPainting {

HBRUSH ParentBrush(HWND control, HDC dc, UINT message)
{
    HWND parent = GetParent(control);
    LRESULT brush = 0;
    if (parent != nullptr)
        brush = SendMessageW(parent, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    // Zero covers both no parent and a parent that gave no brush.
    if (brush == 0)
        brush = DefWindowProcW(control, message, reinterpret_cast<WPARAM>(dc), reinterpret_cast<LPARAM>(control));
    return reinterpret_cast<HBRUSH>(brush);
}

DrawingState ReadDrawingState(HWND control, std::initializer_list<int> slots)
{
    DrawingState state;
    // One lock over all the reads keeps style, size and extra values from the same moment.
    std::lock_guard guard(WindowTable::Lock());
    WindowTable::Record* window = WindowTable::FindOrFail(control);
    if (window == nullptr)
        return state;
    state.style = window->style;
    // The stored rectangle is moved to the origin: left 10 and right 110 become 0 and 100.
    state.client = {0, 0, window->rect.right - window->rect.left, window->rect.bottom - window->rect.top};
    LONG_PTR* value = state.values;
    for (const int slot : slots) {
        if (value == std::end(state.values))
            break;
        if (WindowTable::CheckExtraIndex<LONG_PTR>(*window, slot))
            *value = WindowTable::ReadExtra<LONG_PTR>(*window, slot);
        // Advances even past a refused slot, so every value stays at its slot's position in the
        // list.
        ++value;
    }
    return state;
}

void SelectControlFont(HWND control, HDC dc, int fontSlot)
{
    SelectControlFont(dc, reinterpret_cast<HGDIOBJ>(GetWindowLongPtrW(control, fontSlot)));
}

void SelectControlFont(HDC dc, HGDIOBJ font)
{
    // A handle that is null or no longer names a font falls back to the system font.
    if (font == nullptr || GetObjectType(font) != OBJ_FONT)
        font = GetStockObject(SYSTEM_FONT);
    SelectObject(dc, font);
}

bool HandleFont(HWND control, UINT message, WPARAM wParam, LPARAM lParam, int slot, LRESULT& result)
{
    if (message == WM_SETFONT) {
        SetWindowLongPtrW(control, slot, static_cast<LONG_PTR>(wParam));
        if (LOWORD(static_cast<DWORD_PTR>(lParam)) != 0)
            InvalidateRect(control, nullptr, TRUE);
        result = 0;
        return true;
    }
    if (message == WM_GETFONT) {
        result = GetWindowLongPtrW(control, slot);
        return true;
    }
    return false;
}

LRESULT DefControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, int fontSlot)
{
    if (LRESULT result = 0; HandleFont(control, message, wParam, lParam, fontSlot, result))
        return result;
    return DefWindowProcW(control, message, wParam, lParam);
}

RECT ClientRect(HWND control)
{
    return ReadDrawingState(control, {}).client;
}

LRESULT PaintCycle(HWND control, UINT message, void (*draw)(HWND control, HDC dc))
{
    // Nonzero tells the system that the background needs no further erasing.
    if (message == WM_ERASEBKGND)
        return 1;
    PAINTSTRUCT paint;
    if (HDC dc = BeginPaint(control, &paint)) {
        draw(control, dc);
        EndPaint(control, &paint);
    }
    return 0;
}

void DrawDisabledText(HDC dc, LPCWSTR text, RECT rect, UINT format)
{
    const int mode = SetBkMode(dc, TRANSPARENT);
    const COLORREF colour = SetTextColor(dc, GetSysColor(COLOR_3DHILIGHT));
    RECT shifted = rect;
    OffsetRect(&shifted, 1, 1);
    // The highlight copy goes first, one pixel down and right, so that the shadow copy lies over
    // it.
    DrawTextW(dc, text, -1, &shifted, format);
    SetTextColor(dc, GetSysColor(COLOR_3DSHADOW));
    DrawTextW(dc, text, -1, &rect, format);
    SetTextColor(dc, colour);
    SetBkMode(dc, mode);
}

} // namespace ControlPainting
