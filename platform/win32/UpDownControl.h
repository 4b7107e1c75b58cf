// What the up-down control's source files share: its procedure, its look, and the subclass
// that lets its buddy's arrow keys step it.
// Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"

struct HDC__;
using HDC = HDC__*;

namespace BuiltInControls {

LRESULT CALLBACK UpDownProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Minimum, maximum, position, buddy, pressed arrow.
inline constexpr int kUpDownExtra = 5 * sizeof(LONG_PTR);

enum class UpDownArrow : LONG_PTR { kNone = 0, kUp = 1, kDown = 2 };

// The arrow's half of the control: the upper (vertical) or right (horizontal) one is kUp.
RECT UpDownArrowRect(RECT client, UpDownArrow arrow, bool horizontal);

// Draws both arrows (UpDownPainting.cpp); `pressed` shows sunken.
void PaintUpDown(HWND window, HDC dc, UpDownArrow pressed, bool enabled);

enum class ArrowPointing { kUp, kDown, kLeft, kRight };
// One raised button in the face colour with a triangle pointing its way.
void DrawArrowButton(HDC dc, RECT button, ArrowPointing pointing, bool pressed, bool enabled);

} // namespace BuiltInControls

namespace UpDownBuddy {

// Routes the buddy's WM_KEYDOWN of the up and down keys to `upDown` (which decides whether they
// step it) before the buddy's own procedure, by subclassing the buddy once. A buddy that is
// destroyed ends its subclass.
void Attach(HWND upDown, HWND buddy);
// Stops the routing; puts the buddy's procedure back unless someone subclassed it since, in
// which case the subclass stays in the chain and passes everything on.
void Detach(HWND upDown, HWND buddy);

} // namespace UpDownBuddy
