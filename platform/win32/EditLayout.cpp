/*
 * Turns an edit field's text into pixel positions and back. The other functions read a measured
 * Line's edges, one more than the characters, so edges.back() is the whole width. FirstShown picks
 * the scroll position, TextLeft turns it into an x, and BoundaryAt searches from that same x, so
 * clicks agree with the drawing.
 */
#include "platform/win32/EditLayout.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Text.h"
#include "platform/win32/ControlPainting.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <cstdlib>

namespace EditLayout {
namespace {

int Room(int width)
{
    return std::max(width - 2 * kMargin, 0);
}

} // namespace

Line Measure(HDC dc, std::u16string_view text)
{
    Line line;
    line.advances.reserve(text.size());
    line.edges.reserve(text.size() + 1);
    line.edges.push_back(0);
    SIZE size{};
    GetTextExtentPoint32W(dc, u"X", 1, &size);
    line.height = size.cy;
    for (const char16_t c : text) {
        GetTextExtentPoint32W(dc, &c, 1, &size);
        line.advances.push_back(size.cx);
        line.edges.push_back(line.edges.back() + size.cx);
    }
    return line;
}

Line Measure(HWND field, std::u16string_view text)
{
    HDC dc = GetDC(field);
    // Even without a context there are n + 1 edges, all 0, so callers can still index them.
    if (dc == nullptr)
        return Line{{}, std::vector<int>(text.size() + 1, 0), 0};
    ControlPainting::SelectControlFont(field, dc, kFontSlot);
    Line line = Measure(dc, text);
    ReleaseDC(field, dc);
    return line;
}

bool Fits(const Line& line, int width)
{
    return line.edges.back() <= Room(width);
}

int TextLeft(const Line& line, DWORD style, int width, std::size_t first)
{
    const std::size_t shown = std::min(first, line.edges.size() - 1);
    // Alignment counts only while unscrolled: 30 pixels of text in a width of 54 leave 20 spare,
    // so centred text starts at 12.
    if (shown == 0 && Fits(line, width)) {
        const int spare = Room(width) - line.edges.back();
        if (style & ES_CENTER)
            return kMargin + spare / 2;
        if (style & ES_RIGHT)
            return kMargin + spare;
    }
    return kMargin - line.edges[shown];
}

std::size_t BoundaryAt(const Line& line, DWORD style, int width, std::size_t first, int x)
{
    const int left = TextLeft(line, style, width, first);
    std::size_t best = 0;
    int bestDistance = -1;
    for (std::size_t i = 0; i < line.edges.size(); ++i) {
        const int distance = std::abs(left + line.edges[i] - x);
        // On a tie the earlier boundary stays.
        if (bestDistance < 0 || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

std::size_t FirstShown(const Line& line, int width, std::size_t first, std::size_t caret)
{
    const std::size_t last = line.edges.size() - 1;
    caret = std::min(caret, last);
    first = std::min(first, last);
    if (caret < first)
        return caret;
    // With 10-pixel characters, a width of 54, first 0 and caret 8, this stops at 3, where 80 - 30
    // fits into 50.
    while (first < caret && line.edges[caret] - line.edges[first] > Room(width))
        ++first;
    return first;
}

} // namespace EditLayout
