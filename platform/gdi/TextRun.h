// A line of text in device units: measured and drawn with a realised font, the shared ground
// of ExtTextOutW and DrawTextW. Not for use outside platform/gdi.
#pragma once

#include "platform/gdi/FontEngine.h"
#include "platform/gdi/GdiInternals.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace TextRun {

// The context's selected font at the context's scale; null with the last error set. The second
// takes the context's state and its font's record, the stock system font's when null.
std::shared_ptr<FontEngine::RealisedFont> FontOf(HDC dc);
std::shared_ptr<FontEngine::RealisedFont> FontOf(const GdiInternals::DcState& state,
                                                 const GdiInternals::FontRecord* font);

// Each character's advance; with `tabWidth` > 0 a tab reaches the next multiple of it from
// the line's start. AppendAdvances adds them to the end of `advances` and answers where the pen
// ends, from the line's start.
std::vector<int> Advances(FontEngine::RealisedFont& font, std::u32string_view text, int tabWidth = 0);
int AppendAdvances(FontEngine::RealisedFont& font, std::u32string_view text, int tabWidth, std::vector<int>& advances);
int Width(const int* advances, std::size_t count);
inline int Width(const std::vector<int>& advances) { return Width(advances.data(), advances.size()); }

struct Look {
    COLORREF colour = 0;
    bool underline = false;
    bool strikeOut = false;
    int underlinedCharacter = -1; // a prefix's underline under that character only
};

// Draws the characters with the pen starting at `pen` on the baseline (device units), inside
// `clip` (device units) when it is given; `advances` holds one for each character.
void Draw(HDC dc, FontEngine::RealisedFont& font, POINT pen, std::u32string_view text, const int* advances,
          const Look& look, const PixelRegion* clip);

} // namespace TextRun
