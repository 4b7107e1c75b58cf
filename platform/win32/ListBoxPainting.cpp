// The classic look of a list: a black frame (a sunken edge with WS_EX_CLIENTEDGE) around rows
// on the window colour, the selected row in the highlight colours, a focus rectangle on it
// while the list has the focus, and a scroll bar when the rows do not all fit. The owner of an
// owner-drawn list draws each row.
#include "platform/win32/ControlPainting.h"
#include "platform/win32/ListBoxInternals.h"
#include "platform/win32/Window.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"

#include <algorithm>
#include <vector>

namespace BuiltInControls {
namespace {

// The box's right and bottom are exclusive, so row 3 spans left + 3 to left + 4, a single pixel.
// Each row narrows by one pixel on both sides.
void Triangle(HDC dc, const RECT& box, bool down, COLORREF colour)
{
    // Four rows of 7, 5, 3 and 1 pixels, centred.
    const int width = 7;
    const int left = (box.left + box.right - width) / 2;
    const int top = (box.top + box.bottom - 4) / 2;
    HBRUSH brush = CreateSolidBrush(colour);
    for (int row = 0; row < 4; ++row) {
        // Row 0 is the widest: it lies on top for a downward arrow and at top + 3 for an upward
        // one.
        const int y = down ? top + row : top + 3 - row;
        const RECT line{left + row, y, left + width - row, y + 1};
        FillRect(dc, &line, brush);
    }
    DeleteObject(brush);
}

void PaintScrollBar(HDC dc, const ListLook& look)
{
    const RECT bar = look.layout.scroll;
    FillRect(dc, &bar, GetSysColorBrush(COLOR_SCROLLBAR));
    // Half the bar's height is the limit, so the two arrow boxes never overlap in a short bar.
    const int arrow = std::min<int>(kScrollWidth, (bar.bottom - bar.top) / 2);
    PaintArrowBox(dc, {bar.left, bar.top, bar.right, bar.top + arrow}, false, false, look.enabled);
    PaintArrowBox(dc, {bar.left, bar.bottom - arrow, bar.right, bar.bottom}, true, false, look.enabled);
    const int track = (bar.bottom - bar.top) - 2 * arrow;
    const int rows = look.layout.rows;
    // Past this test count exceeds rows, so the division by range below cannot be by zero.
    if (track <= 0 || look.count <= rows)
        return;
    // With a track of 100, 5 rows showing and 20 items, the thumb is 25 high and range is 15. A
    // top of 15 gives offset 75, so the thumb ends exactly at the track's end. The minimum of 8
    // keeps it visible in a long list.
    const int thumb = std::max(8, track * rows / look.count);
    const int range = look.count - rows;
    const int offset = (track - thumb) * std::min(look.layout.top, range) / range;
    RECT box{bar.left, bar.top + arrow + offset, bar.right, bar.top + arrow + offset + thumb};
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    DrawEdge(dc, &box, EDGE_RAISED, BF_RECT);
}

void DrawRow(HWND window, HDC dc, const ListLook& look, int index, RECT row, std::u16string (*text)(HWND, int),
             ULONG_PTR (*data)(HWND, int))
{
    const bool selected = index == look.selection;
    if (look.ownerDrawn) {
        DRAWITEMSTRUCT item{};
        item.CtlType = look.ownerType;
        item.CtlID = look.ownerId;
        item.itemID = static_cast<UINT>(index);
        item.itemAction = ODA_DRAWENTIRE;
        item.itemState = (selected ? ODS_SELECTED : 0) | (selected && look.focused ? ODS_FOCUS : 0) |
                         (look.enabled ? 0 : ODS_DISABLED);
        item.hwndItem = look.itemWindow;
        item.hDC = dc;
        item.rcItem = row;
        item.itemData = data(window, index);
        // The send returns only after the owner has drawn, so the structure may live on the stack.
        // Without an owner the row shows just the background.
        if (look.owner != nullptr)
            SendMessageW(look.owner, WM_DRAWITEM, item.CtlID, reinterpret_cast<LPARAM>(&item));
        return;
    }
    // An unselected row fills nothing and relies on the background that PaintList has already laid
    // down.
    if (selected)
        FillRect(dc, &row, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetBkMode(dc, TRANSPARENT);
    // Disabled is tested first, so the selected row of a disabled list has grey text on the
    // highlight.
    SetTextColor(dc, GetSysColor(!look.enabled ? COLOR_GRAYTEXT : selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    RECT textRect = row;
    textRect.left += 2;
    // The local string keeps the characters alive for DrawTextW, and DT_NOPREFIX shows an
    // ampersand as itself.
    const std::u16string shown = text(window, index);
    DrawTextW(dc, shown.c_str(), -1, &textRect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    if (selected && look.focused)
        DrawFocusRect(dc, &row);
}

} // namespace

void PaintArrowBox(HDC dc, RECT box, bool down, bool pushed, bool enabled)
{
    FillRect(dc, &box, GetSysColorBrush(COLOR_BTNFACE));
    if (pushed) {
        FrameRect(dc, &box, GetSysColorBrush(COLOR_3DSHADOW));
        // Moves the triangle a pixel down and right for the pressed look; box is a copy, so the
        // caller's rectangle stays put.
        OffsetRect(&box, 1, 1);
    } else {
        RECT edge = box;
        DrawEdge(dc, &edge, EDGE_RAISED, BF_RECT);
    }
    if (enabled) {
        Triangle(dc, box, down, GetSysColor(COLOR_BTNTEXT));
    } else {
        // The light copy goes first, so that the shadow-coloured triangle covers it except along
        // the lower right edge, which looks engraved.
        RECT shifted = box;
        OffsetRect(&shifted, 1, 1);
        Triangle(dc, shifted, down, GetSysColor(COLOR_3DHILIGHT));
        Triangle(dc, box, down, GetSysColor(COLOR_3DSHADOW));
    }
}

void PaintList(HWND window, HDC dc, const ListLook& look, std::u16string (*text)(HWND, int),
               ULONG_PTR (*data)(HWND, int))
{
    RECT whole = ControlPainting::ClientRect(window);
    if (look.exStyle & kClientEdgeStyle)
        DrawEdge(dc, &whole, EDGE_SUNKEN, BF_RECT | BF_ADJUST);
    else if (look.style & WS_BORDER)
        FrameRect(dc, &whole, GetSysColorBrush(COLOR_WINDOWFRAME));
    // The parent is asked even for a disabled list, though its brush is then replaced.
    HBRUSH background = ControlPainting::ParentBrush(window, dc, WM_CTLCOLORLISTBOX);
    if (background == nullptr || !look.enabled)
        background = GetSysColorBrush(look.enabled ? COLOR_WINDOW : COLOR_BTNFACE);
    const RECT items = look.layout.items;
    FillRect(dc, &items, background);
    // Rows keep to the rows' area, however the owner draws them.
    const int saved = SaveDC(dc);
    IntersectClipRect(dc, items.left, items.top, items.right, items.bottom);
    const int height = look.layout.itemHeight;
    for (int index = look.layout.top; index < look.count; ++index) {
        // With a top of 3 and a height of 16, item 5 starts 32 pixels below the area's upper edge.
        // A last row that fits only in part is still drawn, and the clip cuts it.
        const int top = items.top + (index - look.layout.top) * height;
        if (top >= items.bottom)
            break;
        DrawRow(window, dc, look, index, {items.left, top, items.right, top + height}, text, data);
    }
    // Also undoes the text colour and background mode set by the rows, and lifts the clip before
    // the scroll bar is painted.
    RestoreDC(dc, saved);
    if (!IsRectEmpty(&look.layout.scroll))
        PaintScrollBar(dc, look);
}

} // namespace BuiltInControls
