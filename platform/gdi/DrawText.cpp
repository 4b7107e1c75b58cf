// DrawTextW: the text broken into lines, each line measured, placed and drawn as a run.
#include "platform/gdi/Text.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/EightUnits.h"
#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/TextRun.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

using namespace GdiInternals;

namespace {

// A line to draw: `length` characters of the layout's text from `start`.
struct Line {
    std::size_t start = 0;
    std::size_t length = 0;
    int underlined = -1;          // the prefix-marked character, by index into the line
    bool measured = false;        // its advances are in the layout's, from firstAdvance
    std::size_t firstAdvance = 0; // where the line's advances begin in the layout's
    int width = 0;                // of its `length` advances, once measured
};

// What DrawTextW works on. A status line is drawn every second: kept between calls, the
// buffers have grown to what the texts need and lay them out without allocations. Every call
// starts them afresh, under the drawing layer's lock; nothing that DrawTextW calls draws text.
struct Layout {
    std::u32string characters; // the text's code points
    std::u32string text;       // without prefixes; lines cut short with "..." are added at its end
    std::vector<Line> lines;
    std::vector<int> advances; // each line's, one line after the other

    std::u32string_view TextOf(const Line& line) const { return std::u32string_view(text).substr(line.start, line.length); }

    // A very long text's buffers are not kept for the ones after it.
    void Release()
    {
        constexpr std::size_t kKeptCharacters = 4096;
        if (characters.capacity() > kKeptCharacters || text.capacity() > kKeptCharacters)
            *this = Layout{};
    }
};

Layout& TheLayout()
{
    static Layout layout;
    return layout;
}

// Takes out the "&" prefixes into `out`: "&&" stays as one "&", a single one marks the next
// character, whose index it answers (-1 for none).
int WithoutPrefixes(const std::u32string& text, bool markUnderline, std::u32string& out)
{
    // Mostly there is none (a status line): the text up to the first one goes over at once.
    const std::size_t first = std::min(text.find(U'&'), text.size());
    out.append(text, 0, first);
    int underlined = -1;
    for (std::size_t i = first; i < text.size(); ++i) {
        if (text[i] != U'&') {
            out.push_back(text[i]);
            continue;
        }
        if (i + 1 < text.size() && text[i + 1] == U'&') {
            out.push_back(U'&');
            ++i;
        } else if (i + 1 < text.size() && markUnderline) {
            underlined = static_cast<int>(out.size());
        }
    }
    return underlined;
}

// The line of `length` characters from `start` with the marked character if it lies on it.
Line LineOf(std::size_t start, std::size_t length, int underlined)
{
    Line line;
    line.start = start;
    line.length = length;
    if (underlined >= static_cast<int>(start) && underlined < static_cast<int>(start + length))
        line.underlined = underlined - static_cast<int>(start);
    return line;
}

// Greedy breaks between words of the paragraph of `length` characters from `start`: a line
// takes words while they fit; the spaces at a break go. One pass over the text, each
// character measured once; a line's advances are kept for drawing it. `underlined` counts
// from the text's start.
void BreakToWidth(FontEngine::RealisedFont& font, Layout& layout, std::size_t start, std::size_t length,
                  int underlined, int width, int tabWidth)
{
    const std::u32string_view text = std::u32string_view(layout.text).substr(start, length);
    std::vector<int>& advances = layout.advances;
    const auto advance = [&](char32_t character, int x) {
        const int measure = character == U'\t' && tabWidth > 0 ? (x / tabWidth + 1) * tabWidth - x
                                                                : font.Glyph(character).advance;
        advances.push_back(measure);
        return measure;
    };
    std::size_t firstAdvance = advances.size();
    const auto emit = [&](std::size_t from, std::size_t to) {
        Line line = LineOf(start + from, to - from, underlined);
        // The word that did not fit was measured for this line: the next one measures it anew.
        advances.resize(firstAdvance + (to - from));
        line.measured = true;
        line.firstAdvance = firstAdvance;
        firstAdvance = advances.size();
        while (line.length > 0 && text[from + line.length - 1] == U' ')
            --line.length;
        layout.lines.push_back(line);
    };
    // Mostly the paragraph fits on one line (a status line): measured at once, it needs no
    // breaks looked for.
    if (TextRun::AppendAdvances(font, text, tabWidth, advances) <= width) {
        emit(0, text.size());
        return;
    }
    advances.resize(firstAdvance);
    std::size_t lineStart = 0;
    while (true) {
        std::size_t end = lineStart; // one past the last word that fits
        int x = 0;
        std::size_t scan = lineStart;
        while (scan < text.size()) {
            std::size_t wordEnd = scan;
            int wordX = x;
            while (wordEnd < text.size() && text[wordEnd] == U' ')
                wordX += advance(text[wordEnd++], wordX);
            while (wordEnd < text.size() && text[wordEnd] != U' ')
                wordX += advance(text[wordEnd++], wordX);
            if (wordX > width && end > lineStart)
                break;
            end = wordEnd;
            scan = wordEnd;
            x = wordX;
        }
        emit(lineStart, end);
        lineStart = end;
        while (lineStart < text.size() && text[lineStart] == U' ')
            ++lineStart;
        if (lineStart >= text.size())
            break;
    }
}

// Whether the text holds a line end or a prefix mark. Mostly (a status line) it has neither and
// goes into the layout as it stands, one paragraph. Read eight units at a time.
bool HasLineEndOrPrefix(const char16_t* text, std::size_t length)
{
    std::size_t i = 0;
    for (; i + 8 <= length; i += 8) {
        // Compared with the marks as units: both compilers then splat them alike.
        const EightUnits::Units units = EightUnits::Load(text + i);
        if (EightUnits::Any((units == std::uint16_t{u'\r'}) | (units == std::uint16_t{u'\n'}) |
                            (units == std::uint16_t{u'&'})))
            return true;
    }
    for (; i < length; ++i) {
        if (text[i] == u'\r' || text[i] == u'\n' || text[i] == u'&')
            return true;
    }
    return false;
}

// The text's lines: split at CR LF, LF or CR (unless DT_SINGLELINE), each broken between words
// with DT_WORDBREAK. Without `lineEnds` the text has none to look for.
void SplitIntoLines(FontEngine::RealisedFont& font, Layout& layout, int underlined, UINT flags, int width, int tabWidth,
                    bool lineEnds)
{
    const std::size_t size = layout.text.size();
    if (flags & DT_SINGLELINE) {
        layout.lines.push_back(LineOf(0, size, underlined));
        return;
    }
    const auto paragraph = [&](std::size_t start, std::size_t end) {
        if (flags & DT_WORDBREAK)
            BreakToWidth(font, layout, start, end - start, underlined, width, tabWidth);
        else
            layout.lines.push_back(LineOf(start, end - start, underlined));
    };
    if (!lineEnds) {
        paragraph(0, size);
        return;
    }
    // Scanned through a view of its own, which breaking a paragraph leaves as it is: the
    // characters need not be looked up anew through the layout at each.
    const std::u32string_view text = layout.text;
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char32_t character = text[i];
        if (character > U'\r' || (character != U'\r' && character != U'\n')) // one test for most
            continue;
        paragraph(start, i);
        if (character == U'\r' && i + 1 < size && text[i + 1] == U'\n')
            ++i;
        start = i + 1;
    }
    paragraph(start, size);
}

// Shortens the line with "..." until it fits: the shortened text is added to the layout's.
void EndWithEllipsis(FontEngine::RealisedFont& font, Layout& layout, Line& line, int width, int tabWidth)
{
    const std::size_t first = layout.advances.size();
    TextRun::AppendAdvances(font, layout.TextOf(line), tabWidth, layout.advances);
    const int* advances = layout.advances.data() + first;
    if (TextRun::Width(advances, line.length) <= width) {
        layout.advances.resize(first);
        return;
    }
    constexpr std::u32string_view kEllipsis = U"...";
    int dots = 0;
    for (char32_t dot : kEllipsis)
        dots += font.Glyph(dot).advance;
    const int room = width - dots;
    std::size_t kept = 0;
    for (int x = 0; kept < line.length && x + advances[kept] <= room; ++kept)
        x += advances[kept];
    layout.advances.resize(first);
    line.measured = false;
    if (line.underlined >= static_cast<int>(kept))
        line.underlined = -1;
    const std::size_t start = layout.text.size();
    for (std::size_t i = 0; i < kept; ++i)
        layout.text.push_back(layout.text[line.start + i]);
    layout.text.append(kEllipsis);
    line.start = start;
    line.length = kept + kEllipsis.size();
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
    if (context == nullptr)
        return 0;
    const DcState& state = context->state;
    const FontRecord* record = FindFont(state.font);
    auto font = TextRun::FontOf(state, record);
    if (font == nullptr)
        return 0;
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

    Layout& layout = TheLayout();
    layout.text.clear();
    layout.lines.clear();
    layout.advances.clear();
    int underlined = -1;
    const bool marked = HasLineEndOrPrefix(text, length);
    if (!marked) {
        FontEngine::AppendCodePoints(text, length, layout.text);
    } else {
        layout.characters.clear();
        FontEngine::AppendCodePoints(text, length, layout.characters);
        if (flags & DT_NOPREFIX)
            layout.text = layout.characters;
        else
            underlined = WithoutPrefixes(layout.characters, !(flags & DT_HIDEPREFIX), layout.text);
    }
    SplitIntoLines(*font, layout, underlined, flags, boxWidth, tabWidth, marked);
    if (flags & DT_END_ELLIPSIS) {
        for (Line& line : layout.lines)
            EndWithEllipsis(*font, layout, line, boxWidth, tabWidth);
    }

    const int lineHeight = metrics.height + ((flags & DT_EXTERNALLEADING) ? metrics.externalLeading : 0);
    const int totalHeight = lineHeight * static_cast<int>(layout.lines.size());
    int top = box.top;
    if (flags & DT_SINGLELINE) {
        if (flags & DT_VCENTER)
            top = box.top + (box.bottom - box.top - totalHeight) / 2;
        else if (flags & DT_BOTTOM)
            top = box.bottom - totalHeight;
    }
    int widest = 0;
    for (Line& line : layout.lines) {
        if (!line.measured) {
            line.firstAdvance = layout.advances.size();
            TextRun::AppendAdvances(*font, layout.TextOf(line), tabWidth, layout.advances);
            line.measured = true;
        }
        line.width = TextRun::Width(layout.advances.data() + line.firstAdvance, line.length);
        widest = std::max(widest, line.width);
    }
    const bool fromTop = !((flags & DT_SINGLELINE) && (flags & (DT_VCENTER | DT_BOTTOM)));
    const int answer = UnscaleY(state, fromTop ? totalHeight : top - box.top + totalHeight);

    if (flags & DT_CALCRECT) {
        const POINT corner = ToLogical(state, {box.left + widest, box.top + totalHeight});
        rect->right = corner.x;
        rect->bottom = corner.y;
        layout.Release();
        return answer;
    }
    const PixelRegion clip(box);
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        const Line& line = layout.lines[i];
        const int* advances = layout.advances.data() + line.firstAdvance;
        const int width = line.width;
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
        look.underlinedCharacter = line.underlined;
        TextRun::Draw(dc, *font, {left, lineTop + metrics.ascent}, layout.TextOf(line), advances, look, limit);
    }
    layout.Release();
    return answer;
}
