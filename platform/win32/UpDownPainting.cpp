// The classic look of "msctls_updown32": two raised buttons in the face colour, each with a
// solid triangle pointing its way; a pressed one shows flat in the shadow colour with its
// triangle moved by a pixel, a disabled control embossed triangles.
#include "platform/win32/UpDownControl.h"

#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace BuiltInControls {
namespace {

using Pointing = ArrowPointing;

// A triangle of rows (or columns) one pixel apart, each two pixels longer than the one before.
void DrawTriangle(HDC dc, RECT button, Pointing pointing, int offset, HBRUSH brush)
{
    const int width = button.right - button.left;
    const int height = button.bottom - button.top;
    const bool vertical = pointing == Pointing::kUp || pointing == Pointing::kDown;
    const int across = vertical ? width : height;
    const int along = vertical ? height : width;
    // No deeper than four rows, as the classic arrows, and inside the button's edges.
    const int fits = std::max(1, std::min((across - 3) / 2, along - 4));
    const int depth = std::clamp((std::min(width, height) - 2) / 2, 1, std::min(4, fits));
    const int centreAcross = (vertical ? button.left : button.top) + across / 2 + offset;
    const int start = (vertical ? button.top : button.left) + (along - depth) / 2 + offset;
    for (int step = 0; step < depth; ++step) {
        const bool growing = pointing == Pointing::kUp || pointing == Pointing::kLeft;
        const int half = growing ? step : depth - 1 - step;
        const int line = start + step;
        const RECT piece = vertical ? RECT{centreAcross - half, line, centreAcross + half + 1, line + 1}
                                    : RECT{line, centreAcross - half, line + 1, centreAcross + half + 1};
        FillRect(dc, &piece, brush);
    }
}

} // namespace

void DrawArrowButton(HDC dc, RECT button, ArrowPointing pointing, bool pressed, bool enabled)
{
    FillRect(dc, &button, GetSysColorBrush(COLOR_BTNFACE));
    if (pressed) {
        FrameRect(dc, &button, GetSysColorBrush(COLOR_3DSHADOW));
    } else {
        RECT edge = button;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    if (!enabled) {
        DrawTriangle(dc, button, pointing, 1, GetSysColorBrush(COLOR_3DHILIGHT));
        DrawTriangle(dc, button, pointing, 0, GetSysColorBrush(COLOR_3DSHADOW));
        return;
    }
    DrawTriangle(dc, button, pointing, pressed ? 1 : 0, GetSysColorBrush(COLOR_BTNTEXT));
}

void PaintUpDown(HWND window, HDC dc, UpDownArrow pressed, bool enabled)
{
    RECT client{};
    GetClientRect(window, &client);
    const bool horizontal = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & UDS_HORZ) != 0;
    DrawArrowButton(dc, UpDownArrowRect(client, UpDownArrow::kUp, horizontal),
                    horizontal ? Pointing::kRight : Pointing::kUp, pressed == UpDownArrow::kUp, enabled);
    DrawArrowButton(dc, UpDownArrowRect(client, UpDownArrow::kDown, horizontal),
                    horizontal ? Pointing::kLeft : Pointing::kDown, pressed == UpDownArrow::kDown, enabled);
}

} // namespace BuiltInControls
