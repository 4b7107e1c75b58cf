// What the built-in controls share when they paint: the parent's say on colours, the font set
// with WM_SETFONT, and the paint cycle around a control's own drawing.
// Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"

#include <initializer_list>

namespace ControlPainting {

// What a control's drawing reads of its window: the style, the size as a rectangle at (0, 0)
// and up to three extra values.
struct DrawingState {
    DWORD style = 0;
    RECT client{};
    LONG_PTR values[3] = {};
};
// Reads them under one lock, rather than a call each, as every paint of the control asks:
// each as GetWindowLongW and GetWindowLongPtrW would read it (zero, with their errors, for no
// such window or a slot beyond the extra bytes).
DrawingState ReadDrawingState(HWND control, std::initializer_list<int> slots);

// Asks the parent with `message` (WM_CTLCOLORSTATIC, WM_CTLCOLORBTN) for the background brush,
// which also sets the context's colours; a parent that answers none leaves the default ones.
HBRUSH ParentBrush(HWND control, HDC dc, UINT message);
// The font the control was given, else the system font; selected into `dc`.
void SelectControlFont(HWND control, HDC dc, int fontSlot);
// The same with the font already read from the control's slot.
void SelectControlFont(HDC dc, HGDIOBJ font);
// WM_SETFONT and WM_GETFONT kept in the control's extra value at `slot`.
bool HandleFont(HWND control, UINT message, WPARAM wParam, LPARAM lParam, int slot, LRESULT& result);
// Where a control's procedure ends: the font as HandleFont keeps it, the rest to DefWindowProcW.
LRESULT DefControlProc(HWND control, UINT message, WPARAM wParam, LPARAM lParam, int fontSlot);
// The control's size as a rectangle at (0, 0).
RECT ClientRect(HWND control);
// WM_ERASEBKGND and WM_PAINT of a control whose drawing fills all it paints: nothing is erased,
// and `draw` gets the context between BeginPaint and EndPaint. Answers what the message wants.
LRESULT PaintCycle(HWND control, UINT message, void (*draw)(HWND control, HDC dc));
// Draws text embossed in the shadow and highlight colours, as disabled controls show it.
void DrawDisabledText(HDC dc, LPCWSTR text, RECT rect, UINT format);

} // namespace ControlPainting
