// The classic look of "Edit": the text on the window colour (the 3D face when read-only or
// disabled, as the parent answers WM_CTLCOLORSTATIC then), the selection in the highlight
// colours while the field has the focus (always with ES_NOHIDESEL), and a one-pixel caret.
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/EditLayout.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <string_view>

namespace BuiltInControls {
namespace {

// Characters [from, to) of the line drawn from client x `left` (where character 0 would start).
void DrawRun(HDC dc, const EditLayout::Line& line, std::u16string_view text, std::size_t from, std::size_t to, int left,
             const RECT& clip)
{
    if (from >= to)
        return;
    ExtTextOutW(dc, left + line.edges[from], EditLayout::kTop, ETO_CLIPPED, &clip, text.data() + from,
                static_cast<UINT>(to - from), line.advances.data() + from);
}

} // namespace

void PaintEdit(HWND window, HDC dc, std::u16string_view text, std::size_t anchor, std::size_t caret, std::size_t first)
{
    const auto style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    const bool enabled = IsWindowEnabled(window) != FALSE;
    const bool focused = GetFocus() == window;
    RECT client{};
    GetClientRect(window, &client);

    const UINT colourMessage = (!enabled || (style & ES_READONLY)) ? WM_CTLCOLORSTATIC : WM_CTLCOLOREDIT;
    if (HBRUSH background = ControlPainting::ParentBrush(window, dc, colourMessage))
        FillRect(dc, &client, background);
    if (!enabled)
        SetTextColor(dc, GetSysColor(COLOR_GRAYTEXT));
    SetBkMode(dc, TRANSPARENT);

    const EditLayout::Line line = EditLayout::Measure(dc, text);
    const int width = client.right - client.left;
    // Characters before the first shown one lie left of the margin and are clipped away.
    const int textLeft = EditLayout::TextLeft(line, style, width, first);
    RECT clip = client;
    clip.left = std::min<LONG>(EditLayout::kMargin, client.right);
    clip.right = std::max<LONG>(clip.left, client.right - EditLayout::kMargin);

    const std::size_t from = std::min({anchor, caret, text.size()});
    const std::size_t to = std::min(std::max(anchor, caret), text.size());
    const bool showSelection = from != to && enabled && (focused || (style & ES_NOHIDESEL));
    if (!showSelection) {
        DrawRun(dc, line, text, 0, text.size(), textLeft, clip);
    } else {
        DrawRun(dc, line, text, 0, from, textLeft, clip);
        DrawRun(dc, line, text, to, text.size(), textLeft, clip);
        RECT selected{textLeft + line.edges[from], EditLayout::kTop, textLeft + line.edges[to],
                      EditLayout::kTop + line.height};
        IntersectRect(&selected, &selected, &clip);
        FillRect(dc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
        const COLORREF previous = SetTextColor(dc, GetSysColor(COLOR_HIGHLIGHTTEXT));
        DrawRun(dc, line, text, from, to, textLeft, clip);
        SetTextColor(dc, previous);
    }
    if (focused && enabled && from == to) {
        const int x = textLeft + line.edges[std::min(caret, text.size())];
        RECT bar{x, EditLayout::kTop, x + 1, EditLayout::kTop + line.height};
        IntersectRect(&bar, &bar, &client);
        FillRect(dc, &bar, GetSysColorBrush(COLOR_WINDOWTEXT));
    }
}

} // namespace BuiltInControls
