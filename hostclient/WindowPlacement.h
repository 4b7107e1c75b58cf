// Where the module's windows go: first centred on their monitor, later back where the user
// left them, and always pulled onto a monitor's work area.
#pragma once

#include "platform/owl/Geometry.h"
#include "platform/win32/WinTypes.h"

// Kept by each window's owner across showings of the window.
struct WindowPlacement {
    BYTE mReserved = 0;   // cleared by every PlaceWindow
    owl::TRect mRect;     // the remembered window rectangle, screen coordinates
    bool mPlaced = false; // the rectangle is valid
};

// Moves the window to its remembered rectangle, clamped to the work area of the nearest
// monitor. A window seen for the first time, or whose size changed since, is centred on the
// work area of its monitor instead, and that becomes the remembered rectangle. Answers the
// SetWindowPos result; FALSE for an invalid window, which leaves the record as it was.
BOOL PlaceWindow(WindowPlacement& placement, HWND window);

// Moves the rectangle, keeping its size, into the work area of the monitor nearest to it; one
// larger than the work area ends with its top-left corner on the work area's.
void ClampRectToWorkArea(owl::TRect& rect);

// Where a window of `current` size goes when it is asked to `requested` (a place remembered
// from an earlier run, perhaps on a monitor that is gone since): that rectangle when it lies
// on a monitor; without an area (or with one beyond any screen) the current size at the
// requested corner; off every monitor, centred on the work area of the nearest one. Always
// clamped into that monitor's work area, so the window can be reached.
owl::TRect RectOnPresentMonitor(const owl::TRect& requested, const owl::TRect& current);

// Centres the window on its parent, or on the desktop's work area without one, then clamps it
// to the nearest monitor's work area.
void CenterOnParent(HWND window);
