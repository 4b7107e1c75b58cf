// Where an edit field's characters stand: the advances of its text in its font, the x at which
// the shown part starts for the field's alignment and scroll position, the character nearest a
// point, and the scroll position that keeps the caret in view. Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <string_view>
#include <vector>

namespace EditLayout {

// Pixels between the client area's sides and the text.
inline constexpr int kMargin = 2;
// Pixels above the text.
inline constexpr int kTop = 1;
// Where the field keeps its font among its extra values.
inline constexpr int kFontSlot = 5 * sizeof(LONG_PTR);

struct Line {
    std::vector<INT> advances; // one per character, drawn with exactly these
    std::vector<int> edges;    // edges[i]: where character i starts from the text's start; edges[n]: its width
    int height = 0;
};

// The text measured with the font selected into `dc`.
Line Measure(HDC dc, std::u16string_view text);
// The same with the field's font on a context of its own.
Line Measure(HWND field, std::u16string_view text);

// The client x at which character 0 starts in a field `width` pixels wide, so that character
// `first` comes right after the margin; centred or right-aligned (ES_CENTER, ES_RIGHT) while the
// whole text fits.
int TextLeft(const Line& line, DWORD style, int width, std::size_t first);
// The character boundary nearest the client x.
std::size_t BoundaryAt(const Line& line, DWORD style, int width, std::size_t first, int x);
// The first character to show so that the caret stays inside a field `width` pixels wide.
std::size_t FirstShown(const Line& line, int width, std::size_t first, std::size_t caret);
// Whether the whole text fits the field's width.
bool Fits(const Line& line, int width);

} // namespace EditLayout
