// DrawTextW: the text broken into lines, each line measured, placed and drawn as a run.
#include "platform/gdi/Text.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/TextRun.h"
#include "platform/win32/LastError.h"

#include <algorithm>

using namespace GdiInternals;

namespace {

struct Line {
    std::u32string text;
    int underlined = -1; // the prefix-marked character, by index into `text`
};

// Takes out the "&" prefixes: "&&" stays as one "&", a single one marks the next character.
Line WithoutPrefixes(const std::u32string& text, bool markUnderline)
{
    Line line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != U'&') {
            line.text.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == U'&') {
            line.text.push_back(U'&');
            ++i;
        } else if (i + 1 < text.size() && markUnderline) {
            line.underlined = static_cast<int>(line.text.size());
        }
    }
    return line;
}

// Splits at CR LF, LF or CR.
std::vector<Line> Paragraphs(const Line& whole)
{
    std::vector<Line> lines(1);
    for (std::size_t i = 0; i < whole.text.size(); ++i) {
        const char32_t character = whole.text[i];
        if (character == U'\r' || character == U'\n') {
            if (character == U'\r' && i + 1 < whole.text.size() && whole.text[i + 1] == U'\n')
                ++i;
            lines.emplace_back();
            continue;
        }
        if (static_cast<int>(i) == whole.underlined)
            lines.back().underlined = static_cast<int>(lines.back().text.size());
        lines.back().text.push_back(character);
    }
    return lines;
}

// Greedy breaks between words: a line takes words while they fit; the spaces at a break go.
// One pass over the text, each character measured once.
std::vector<Line> BrokenToWidth(FontEngine::RealisedFont& font, const Line& paragraph, int width, int tabWidth)
{
    std::vector<Line> lines;
    const std::u32string& text = paragraph.text;
    const auto advance = [&](char32_t character, int x) {
        if (character == U'\t' && tabWidth > 0)
            return (x / tabWidth + 1) * tabWidth - x;
        return font.Glyph(character).advance;
    };
    const auto emit = [&](std::size_t start, std::size_t end) {
        Line line;
        line.text = text.substr(start, end - start);
        if (paragraph.underlined >= static_cast<int>(start) && paragraph.underlined < static_cast<int>(end))
            line.underlined = paragraph.underlined - static_cast<int>(start);
        while (!line.text.empty() && line.text.back() == U' ')
            line.text.pop_back();
        lines.push_back(std::move(line));
    };
    std::size_t start = 0;
    while (true) {
        std::size_t end = start; // one past the last word that fits
        int x = 0;
        std::size_t scan = start;
        while (scan < text.size()) {
            std::size_t wordEnd = scan;
            int wordX = x;
            while (wordEnd < text.size() && text[wordEnd] == U' ')
                wordX += advance(text[wordEnd++], wordX);
            while (wordEnd < text.size() && text[wordEnd] != U' ')
                wordX += advance(text[wordEnd++], wordX);
            if (wordX > width && end > start)
                break;
            end = wordEnd;
            scan = wordEnd;
            x = wordX;
        }
        emit(start, end);
        start = end;
        while (start < text.size() && text[start] == U' ')
            ++start;
        if (start >= text.size())
            break;
    }
    return lines;
}

// Shortens the line with "..." until it fits.
void EndWithEllipsis(FontEngine::RealisedFont& font, Line& line, int width, int tabWidth)
{
    const std::vector<int> advances = TextRun::Advances(font, line.text, tabWidth);
    if (TextRun::Width(advances) <= width)
        return;
    const int room = width - TextRun::Width(TextRun::Advances(font, U"..."));
    std::size_t kept = 0;
    for (int x = 0; kept < advances.size() && x + advances[kept] <= room; ++kept)
        x += advances[kept];
    if (line.underlined >= static_cast<int>(kept))
        line.underlined = -1;
    line.text = line.text.substr(0, kept) + U"...";
}

} // namespace

int DrawTextW(HDC dc, LPCWSTR text, int count, LPRECT rect, UINT format)
{
    if (rect == nullptr || (text == nullptr && count != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto lock = Lock();
    DcRecord* context = FindDc(dc);
    auto font = context == nullptr ? nullptr : TextRun::FontOf(dc);
    if (font == nullptr)
        return 0;
    const DcState& state = context->state;
    std::size_t length = 0;
    if (count >= 0)
        length = static_cast<std::size_t>(count);
    else
        while (text[length] != 0)
            ++length;
    const FontEngine::Metrics& metrics = font->Measures();
    const RECT box = ToDeviceRect(state, *rect);
    const int boxWidth = box.right - box.left;
    int tabWidth = 0;
    if (format & DT_EXPANDTABS)
        tabWidth = metrics.aveCharWidth * ((format & DT_TABSTOP) ? static_cast<int>((format >> 8) & 0xFF) : 8);
    // With DT_TABSTOP bits 8 to 15 are the tab count, not flags.
    const UINT flags = (format & DT_TABSTOP) ? (format & ~0xFF00u) : format;

    const std::u32string characters = FontEngine::CodePoints(text, length);
    const Line all = (flags & DT_NOPREFIX) ? Line{characters, -1} : WithoutPrefixes(characters, !(flags & DT_HIDEPREFIX));
    std::vector<Line> lines;
    if (flags & DT_SINGLELINE) {
        lines.push_back(all);
    } else {
        for (const Line& paragraph : Paragraphs(all)) {
            if (flags & DT_WORDBREAK) {
                for (Line& line : BrokenToWidth(*font, paragraph, boxWidth, tabWidth))
                    lines.push_back(std::move(line));
            } else {
                lines.push_back(paragraph);
            }
        }
    }
    if (flags & DT_END_ELLIPSIS) {
        for (Line& line : lines)
            EndWithEllipsis(*font, line, boxWidth, tabWidth);
    }

    const int lineHeight = metrics.height + ((flags & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    const int totalHeight = lineHeight * static_cast<int>(lines.size());
    int top = box.top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = box.top + (box.bottom - box.top - totalHeight) / 2;
        else if (flags & DT_BOTTOM)
            top = box.bottom - totalHeight;
    }
    std::vector<std::vector<int>> advances;
    int widest = 0;
    for (const Line& line : lines) {
        advances.push_back(TextRun::Advances(*font, line.text, tabWidth));
        widest = std::max(widest, TextRun::Width(advances.back()));
    }
    const bool fromTop = !((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)));
    const int answer = UnscaleY(state, fromTop ? totalHeight : top - box.top + totalHeight);

    if (flags & DT_CALCRECT) {
        const POINT corner = ToLogical(state, {box.left + widest, box.top + totalHeight});
        rect->right = corner.x;
        rect->bottom = corner.y;
        return answer;
    }
    const PixelRegion clip(box);
    const FontRecord* record = FindFont(state.font);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int width = TextRun::Width(advances[i]);
        int left = box.left;
        if (flags & DT_CENTER)
            left = box.left + (boxWidth - width) / 2;
        else if (flags & DT_RIGHT)
            left = box.right - width;
        const int lineTop = top + static_cast<int>(i) * lineHeight;
        const PixelRegion* limit = (flags & DT_NOCLIP) ? nullptr : &clip;
        if (state.bkMode == OPAQUE) {
            PixelRegion cell(RECT{left, lineTop, left + width, lineTop + metrics.height});
            if (limit != nullptr)
                cell.Intersect(*limit);
            Canvas canvas;
            CanvasOf(dc, canvas);
            const std::uint32_t pixel = canvas.Ink(PixelOf(state.bkColour));
            canvas.Paint(cell, [&](const RECT& r) { Raster::FillSolid(canvas.surface, r, pixel); });
        }
        TextRun::Look look;
        look.colour = state.textColour;
        look.underline = record != nullptr && record->logFont.lfUnderline != 0;
        look.strikeOut = record != nullptr && record->logFont.lfStrikeOut != 0;
        look.underlinedCharacter = lines[i].underlined;
        TextRun::Draw(dc, *font, {left, lineTop + metrics.ascent}, lines[i].text, advances[i], look, limit);
    }
    return answer;
}
