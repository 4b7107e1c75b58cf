// A line of text in device units: measured and drawn with a realised font, the shared ground
// of ExtTextOutW and DrawTextW. Not for use outside platform/gdi.
#pragma once

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiInternals.h"

#include <memory>
#include <string>
#include <vector>

namespace TextRun {

// The context's selected font at the context's scale; null with the last error set.
std::shared_ptr<FontEngine::RealisedFont> FontOf(HDC dc);

// Each character's advance; with `tabWidth` > 0 a tab reaches the next multiple of it from
// the line's start.
std::vector<int> Advances(FontEngine::RealisedFont& font, const std::u32string& text, int tabWidth = 0);
int Width(const std::vector<int>& advances);

struct Look {
    COLORREF colour = 0;
    bool underline = false;
    bool strikeOut = false;
    int underlinedCharacter = -1; // a prefix's underline under that character only
};

// Draws the characters with the pen starting at `pen` on the baseline (device units), inside
// `clip` (device units) when it is given.
void Draw(HDC dc, FontEngine::RealisedFont& font, POINT pen, const std::u32string& text,
          const std::vector<int>& advances, const Look& look, const PixelRegion* clip);

} // namespace TextRun
