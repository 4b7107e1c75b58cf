// The classic look of "Static": text aligned by its SS_ style on the parent's background,
// a bitmap, filled and framed rectangles, etched lines and frames, and the sunken edge.
#include "platform/win32/BuiltInControls.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <string>

namespace BuiltInControls {
namespace {

UINT TextFormat(DWORD style)
{
    UINT format = (style & SS_NOPREFIX) ? DT_NOPREFIX : 0;
    switch (style & SS_TYPEMASK) {
    case SS_CENTER:
        format |= DT_CENTER | DT_WORDBREAK;
        break;
    case SS_RIGHT:
        format |= DT_RIGHT | DT_WORDBREAK;
        break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        format |= DT_LEFT | DT_SINGLELINE;
        break;
    default:
        format |= DT_LEFT | DT_WORDBREAK;
        break;
    }
    if (style & SS_CENTERIMAGE)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_VCENTER;
    // A text too long for its one line ends in an ellipsis.
    if (style & SS_ENDELLIPSIS)
        format = (format & ~DT_WORDBREAK) | DT_SINGLELINE | DT_END_ELLIPSIS;
    return format;
}

void PaintText(HWND window, HDC dc, RECT rect, DWORD style)
{
    // A status line is painted every second: a text of a line's length is read once, onto the
    // stack; only one that fills the stack's buffer is measured and read again whole.
    constexpr int kShortText = 256;
    char16_t shortText[kShortText];
    std::u16string longText;
    char16_t* text = shortText;
    int copied = GetWindowTextW(window, text, kShortText);
    if (copied >= kShortText - 1) {
        const int length = GetWindowTextLengthW(window);
        longText.assign(static_cast<std::size_t>(std::max(length, copied)) + 1, u'\0');
        text = longText.data();
        copied = GetWindowTextW(window, text, static_cast<int>(longText.size()));
    }
    if (copied <= 0)
        return;
    if (!IsWindowEnabled(window)) {
        ControlPainting::DrawDisabledText(dc, text, rect, TextFormat(style));
        return;
    }
    SetBkMode(dc, TRANSPARENT);
    DrawTextW(dc, text, copied, &rect, TextFormat(style));
}

void PaintBitmap(HDC dc, RECT rect, DWORD style, HBITMAP bitmap)
{
    BITMAP info{};
    if (bitmap == nullptr || GetObjectW(bitmap, sizeof info, &info) == 0)
        return;
    int x = rect.left;
    int y = rect.top;
    if (style & SS_CENTERIMAGE) {
        x = (rect.left + rect.right - info.bmWidth) / 2;
        y = (rect.top + rect.bottom - info.bmHeight) / 2;
    }
    HDC memory = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(memory, bitmap);
    if (previous != nullptr) {
        BitBlt(dc, x, y, info.bmWidth, info.bmHeight, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
    }
    DeleteDC(memory);
}

} // namespace

void PaintStatic(HWND window, HDC dc, DWORD style, RECT rect, HBITMAP bitmap, HICON icon)
{
    const DWORD type = style & SS_TYPEMASK;
    switch (type) {
    case SS_BLACKRECT:
    case SS_GRAYRECT:
    case SS_WHITERECT: {
        const int colour = type == SS_BLACKRECT  ? COLOR_3DDKSHADOW
                           : type == SS_GRAYRECT ? COLOR_3DSHADOW
                                                 : COLOR_3DHILIGHT;
        FillRect(dc, &rect, GetSysColorBrush(colour));
        return;
    }
    case SS_BLACKFRAME:
    case SS_GRAYFRAME:
    case SS_WHITEFRAME: {
        const int colour = type == SS_BLACKFRAME  ? COLOR_3DDKSHADOW
                           : type == SS_GRAYFRAME ? COLOR_3DSHADOW
                                                  : COLOR_3DHILIGHT;
        FrameRect(dc, &rect, GetSysColorBrush(colour));
        return;
    }
    case SS_ETCHEDHORZ:
        DrawEdge(dc, &rect, EDGE_ETCHED, BF_TOP);
        return;
    case SS_ETCHEDVERT:
        DrawEdge(dc, &rect, EDGE_ETCHED, BF_LEFT);
        return;
    case SS_ETCHEDFRAME:
        DrawEdge(dc, &rect, EDGE_ETCHED, BF_RECT);
        return;
    default:
        break;
    }
    HBRUSH background = ControlPainting::ParentBrush(window, dc, WM_CTLCOLORSTATIC);
    if (background != nullptr)
        FillRect(dc, &rect, background);
    if (style & SS_SUNKEN)
        DrawEdge(dc, &rect, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    if (type == SS_BITMAP)
        PaintBitmap(dc, rect, style, bitmap);
    else if (type == SS_ICON && icon != nullptr)
        // At its own size in the top-left corner, or centred with SS_CENTERIMAGE.
        DrawIconEx(dc, rect.left, rect.top, icon, 0, 0, 0, nullptr, DI_NORMAL);
    else if (type != SS_ICON)
        PaintText(window, dc, rect, style);
}

} // namespace BuiltInControls
