// Text with the stand-in dialog font: its metrics are pinned, so that layouts measured with it
// are the same wherever fonts-dejavu-core is installed; drawing is checked by where ink lands.
#include "Canvas.h"
#include "platform/win32/TestRect.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/FontEngine.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

class Text : public ::testing::Test {
protected:
    Text() : canvas(200, 60) { SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT)); }

    SIZE Extent(const std::u16string& text)
    {
        SIZE size{};
        GetTextExtentPoint32W(canvas.dc, text.c_str(), static_cast<int>(text.size()), &size);
        return size;
    }

    TestCanvas canvas;
};

// Text is converted eight units at a time until a surrogate turns up: pairs and lone halves
// must come out the same wherever they fall against those eights.
TEST(CodePoints, SurrogatesAnywhereInTheTextComeOutAsWhenConvertedOneByOne)
{
    const std::u16string line = u"Next recording in 54 mins 3 s";
    struct Case {
        std::u16string text;
        std::u32string points;
    };
    const Case cases[] = {
        {u"", U""},
        {line, U"Next recording in 54 mins 3 s"},
        {u"abcdefg\xD83D\xDE00xyz", U"abcdefg\U0001F600xyz"},             // a pair across the first eight
        {u"abcdefgh\xD83D\xDE00", U"abcdefgh\U0001F600"},                 // a pair opening the second
        {u"abcdefghijklmno\xD83D", U"abcdefghijklmno\xFFFD"},              // a high half ending the text
        {u"ab\xDE00" u"cdefghijklmnop", U"ab\xFFFD" U"cdefghijklmnop"}, // a low half alone
        {u"abcdefgh\xD83Dxijklmnop", U"abcdefgh\xFFFDxijklmnop"}, // a high half before a letter
        {u"\xE000\xFFFF\xD7FF" u"abcdefghijklm", U"\xE000\xFFFF\xD7FF" U"abcdefghijklm"}, // beside the surrogates
    };
    for (const Case& c : cases) {
        std::u32string points = U"<";
        FontEngine::AppendCodePoints(c.text.data(), c.text.size(), points);
        EXPECT_EQ(points, U"<" + c.points) << c.text.size() << " units";
    }
}

TEST_F(Text, TheDefaultGuiFontHasTheMetricsOfTheStandInFontAtEightPoints)
{
    TEXTMETRICW metrics{};
    ASSERT_TRUE(GetTextMetricsW(canvas.dc, &metrics));
    EXPECT_EQ(metrics.tmHeight, 13);
    EXPECT_EQ(metrics.tmAscent, 10);
    EXPECT_EQ(metrics.tmDescent, 3);
    EXPECT_EQ(metrics.tmInternalLeading, 2);
    EXPECT_EQ(metrics.tmExternalLeading, 0);
    EXPECT_EQ(metrics.tmAveCharWidth, 5); // narrowed to the dialog font's widths
    EXPECT_EQ(metrics.tmWeight, FW_NORMAL);
    EXPECT_EQ(Extent(u"Start Schedule").cx, 71);
    EXPECT_EQ(Extent(u"Start Schedule").cy, 13);
    EXPECT_EQ(Extent(u"").cx, 0);
    LOGFONTW font{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof font, &font);
    EXPECT_EQ(font.lfHeight, -11);
    EXPECT_EQ(std::u16string(font.lfFaceName), u"MS Shell Dlg");
}

TEST_F(Text, AHeightFromPointsAndACellHeightGiveTheSameFont)
{
    const int fromPoints = -MulDiv(8, GetDeviceCaps(canvas.dc, LOGPIXELSY), 72);
    HFONT byPoints = CreateFontW(fromPoints, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg 2");
    HFONT byCell = CreateFontW(13, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Tahoma");
    TEXTMETRICW points{}, cell{};
    SelectObject(canvas.dc, byPoints);
    GetTextMetricsW(canvas.dc, &points);
    const LONG regularWidth = Extent(u"Cannot Start Schedule").cx;
    SelectObject(canvas.dc, byCell);
    GetTextMetricsW(canvas.dc, &cell);
    EXPECT_EQ(points.tmHeight, 13);
    EXPECT_EQ(cell.tmHeight, 13);
    EXPECT_EQ(cell.tmAscent, points.tmAscent);

    // Bold is the bold face: wider, and so reported.
    LOGFONTW description{};
    GetObjectW(byPoints, sizeof description, &description);
    description.lfWeight = FW_BOLD;
    HFONT bold = CreateFontIndirectW(&description);
    SelectObject(canvas.dc, bold);
    TEXTMETRICW boldMetrics{};
    GetTextMetricsW(canvas.dc, &boldMetrics);
    EXPECT_EQ(boldMetrics.tmWeight, FW_BOLD);
    EXPECT_GT(Extent(u"Cannot Start Schedule").cx, regularWidth);
    SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    for (HFONT font : {byPoints, byCell, bold})
        DeleteObject(font);
}

TEST_F(Text, TextOutDrawsInsideItsCellAndAnOpaqueBackgroundFillsTheCell)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kBlack);
    ASSERT_TRUE(TextOutW(canvas.dc, 10, 5, u"Hello", 5));
    const SIZE extent = Extent(u"Hello");
    const RECT ink = canvas.InkBox(kWhite);
    EXPECT_GE(ink.left, 10);
    EXPECT_LE(ink.right, 10 + extent.cx);
    EXPECT_GE(ink.top, 5);
    EXPECT_LE(ink.bottom, 5 + 10) << "\"Hello\" has no descender: nothing below the baseline";
    EXPECT_GT(ink.bottom - ink.top, 6);

    canvas.Fill(kWhite);
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, kBlue);
    TextOutW(canvas.dc, 10, 5, u"Hello", 5);
    EXPECT_EQ(canvas.InkBox(kWhite), (RECT{10, 5, 10 + extent.cx, 5 + 13}));
    EXPECT_EQ(canvas.At(10, 17), kBlue);

    // Clipped to its rectangle.
    canvas.Fill(kWhite);
    SetBkMode(canvas.dc, TRANSPARENT);
    const RECT clip{10, 5, 20, 12};
    ExtTextOutW(canvas.dc, 10, 5, ETO_CLIPPED, &clip, u"Hello", 5, nullptr);
    const RECT clipped = canvas.InkBox(kWhite);
    EXPECT_LE(clipped.right, 20);
    EXPECT_LE(clipped.bottom, 12);
}

// The edges of glyphs blend with what lies under them: the same text in the same colour over
// another background must not take the blends worked out over the first.
TEST_F(Text, EdgesBlendWithTheBackgroundUnderThemWhateverWasDrawnBefore)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kBlack);
    const auto draw = [this](COLORREF background) {
        canvas.Fill(background);
        TextOutW(canvas.dc, 10, 5, u"Wave 42", 7);
        return std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 200 * 60);
    };
    const std::vector<std::uint32_t> onWhite = draw(kWhite);
    const COLORREF grey = RGB(160, 160, 160);
    const std::vector<std::uint32_t> onGrey = draw(grey);
    int edges = 0;
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 200; ++x) {
            const COLORREF pixel = canvas.At(x, y);
            if (pixel == grey || pixel == kBlack)
                continue;
            ++edges;
            // Between the ink and this background, never a blend over white.
            ASSERT_LT(GetRValue(pixel), GetRValue(grey)) << x << "," << y;
            ASSERT_EQ(GetRValue(pixel), GetGValue(pixel)) << x << "," << y;
        }
    }
    EXPECT_GT(edges, 10) << "the font draws antialiased edges";
    EXPECT_EQ(draw(kWhite), onWhite);
    EXPECT_EQ(draw(grey), onGrey);
}

// Glyphs drawn over a background of two colours blend over each pixel's own: every pixel is
// as it would be over that colour alone, wherever the colours meet in a glyph's row or column.
TEST_F(Text, GlyphsOverTwoBackgroundsBlendOverEachPixelsOwn)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kBlack);
    const COLORREF grey = RGB(160, 160, 160);
    const auto draw = [this](COLORREF first, COLORREF second, const RECT& secondPart) {
        canvas.Fill(first);
        HBRUSH brush = CreateSolidBrush(second);
        FillRect(canvas.dc, &secondPart, brush);
        DeleteObject(brush);
        TextOutW(canvas.dc, 10, 5, u"Wave 42", 7);
        return std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 200 * 60);
    };
    const RECT everywhere{0, 0, 200, 60};
    const std::vector<std::uint32_t> onWhite = draw(kWhite, kWhite, everywhere);
    const std::vector<std::uint32_t> onGrey = draw(grey, grey, everywhere);
    // Grey from a column or a row on: the colours meet inside glyphs, at odd and even columns.
    const RECT greyParts[] = {{12, 0, 200, 60}, {13, 0, 200, 60}, {25, 0, 200, 60}, {0, 9, 200, 60}};
    for (const RECT& greyPart : greyParts) {
        const std::vector<std::uint32_t> split = draw(kWhite, grey, greyPart);
        for (int y = 0; y < 60; ++y) {
            for (int x = 0; x < 200; ++x) {
                const bool overGrey = x >= greyPart.left && y >= greyPart.top;
                const std::size_t at = static_cast<std::size_t>(y) * 200 + x;
                ASSERT_EQ(split[at], overGrey ? onGrey[at] : onWhite[at])
                    << x << "," << y << " with grey from " << greyPart.left << "," << greyPart.top;
            }
        }
    }
}

// Glyphs are copied from their kept pictures a row at a time, by fours or by pixel as their
// clipped width allows: text cut by a clip at any column, over a plain background or one that
// changes inside its glyphs, shows inside the clip just what it shows uncut, and nothing outside.
TEST_F(Text, TextCutAtAnyColumnShowsInsideTheClipWhatItShowsUncut)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, kBlack);
    const COLORREF grey = RGB(160, 160, 160);
    HBRUSH greyBrush = CreateSolidBrush(grey);
    HFONT large = CreateFontW(-24, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"MS Shell Dlg");
    struct Case {
        HGDIOBJ font;
        LONG greyFrom; // a row across the glyphs, or below them all
        int widest;    // clips up to this wide, past the widest glyph
    };
    const Case cases[] = {
        {GetStockObject(DEFAULT_GUI_FONT), 12, 10}, {large, 18, 18}, {GetStockObject(DEFAULT_GUI_FONT), 60, 10}};
    for (const Case& c : cases) {
        SelectObject(canvas.dc, c.font);
        const RECT lower{0, c.greyFrom, 200, 60};
        const auto draw = [&](const RECT& clip) {
            canvas.Fill(kWhite);
            FillRect(canvas.dc, &lower, greyBrush);
            IntersectClipRect(canvas.dc, clip.left, clip.top, clip.right, clip.bottom);
            TextOutW(canvas.dc, 10, 5, u"Wave 42", 7);
            SelectClipRgn(canvas.dc, nullptr);
            return std::vector<std::uint32_t>(canvas.Bits(), canvas.Bits() + 200 * 60);
        };
        const std::vector<std::uint32_t> uncut = draw(RECT{0, 0, 200, 60});
        ASSERT_GT(canvas.Count(kBlack), 10) << "the text is drawn";
        for (LONG left = 10; left < 40; ++left) {
            for (int width = 1; width <= c.widest; ++width) {
                const RECT clip{left, 0, left + width, 60};
                std::vector<std::uint32_t> expected = uncut;
                for (int y = 0; y < 60; ++y) {
                    for (int x = 0; x < 200; ++x) {
                        if (x < clip.left || x >= clip.right)
                            expected[static_cast<std::size_t>(y) * 200 + x] = y >= c.greyFrom ? 0xA0A0A0u : 0xFFFFFFu;
                    }
                }
                const std::vector<std::uint32_t> cut = draw(clip);
                const auto differs = std::mismatch(cut.begin(), cut.end(), expected.begin()).first - cut.begin();
                ASSERT_EQ(differs, 200 * 60) << "at " << differs % 200 << "," << differs / 200 << " clipped to "
                                             << width << " from " << left;
            }
        }
    }
    SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(large);
    DeleteObject(greyBrush);
}

TEST_F(Text, AnUnderlinedFontDrawsALineUnderTheWholeText)
{
    LOGFONTW description{};
    GetObjectW(GetStockObject(DEFAULT_GUI_FONT), sizeof description, &description);
    description.lfUnderline = 1;
    HFONT underlined = CreateFontIndirectW(&description);
    SelectObject(canvas.dc, underlined);
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 0x84));
    TextOutW(canvas.dc, 0, 0, u"link", 4);
    const SIZE extent = Extent(u"link");
    // The line lies below the baseline (10) across the text's advance.
    int lineRow = -1;
    for (int y = 10; y < 13 && lineRow < 0; ++y)
        if (canvas.At(0, y) == RGB(0, 0, 0x84) && canvas.At(extent.cx - 1, y) == RGB(0, 0, 0x84))
            lineRow = y;
    EXPECT_GE(lineRow, 10);
    SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    DeleteObject(underlined);
}

struct CalcCase {
    const char16_t* text;
    UINT format;
    LONG right; // the rectangle starts at (0, 0) and is 60 wide; -1: shortened to fit it
    LONG bottom;
};

TEST_F(Text, DrawTextCalcRectMeasuresWhatItWouldDraw)
{
    const LONG helpWidth = Extent(u"Help").cx;
    const LONG ampersandWidth = Extent(u"A&B").cx;
    const CalcCase cases[] = {
        {u"Help", DT_SINGLELINE, helpWidth, 13},
        {u"&Help", DT_SINGLELINE, helpWidth, 13},                    // the prefix takes no room
        {u"A&&B", DT_SINGLELINE, ampersandWidth, 13},                // "&&" is one "&"
        {u"A&&B", DT_SINGLELINE | DT_NOPREFIX, Extent(u"A&&B").cx, 13},
        {u"Help\nHelp", 0, helpWidth, 26},                           // lines end at line ends
        {u"Help\r\nHelp", DT_SINGLELINE, Extent(u"HelpHelp").cx, 13}, // but not on a single line
        {u"Help Help Help Help", DT_WORDBREAK, Extent(u"Help Help").cx, 26},
        {u"Help Help", DT_WORDBREAK, Extent(u"Help Help").cx, 13},   // a text that fits stays one line
        {u"Help  ", DT_WORDBREAK, helpWidth, 13},                     // whose closing spaces take no room
        {u"Unbreakablewordthatislong", DT_WORDBREAK, Extent(u"Unbreakablewordthatislong").cx, 13},
        {u"Recording hardware cannot be found", DT_SINGLELINE | DT_END_ELLIPSIS, -1, 13},
        {u"", DT_SINGLELINE, 0, 13},
    };
    for (const CalcCase& c : cases) {
        RECT rect{0, 0, 60, 40};
        const int height = DrawTextW(canvas.dc, c.text, -1, &rect, c.format | DT_CALCRECT);
        if (c.right < 0) {
            EXPECT_LE(rect.right, 60);
            EXPECT_GT(rect.right, 40);
        } else {
            EXPECT_EQ(rect.right, c.right) << c.format;
        }
        EXPECT_EQ(rect.bottom, c.bottom) << c.format;
        EXPECT_EQ(height, c.bottom) << c.format;
        EXPECT_EQ(canvas.Count(kWhite), 200 * 60) << "DT_CALCRECT draws nothing";
    }
}

// A text is looked over for line ends and prefixes eight units at a time, and goes as it
// stands when it has none: one anywhere, in an eight or in the units after the last, counts.
TEST_F(Text, DrawTextFindsALineEndOrAPrefixWhereverItFalls)
{
    const std::u16string letters = u"abcdefghijklmnopqrs"; // two eights and three units more
    const LONG width = Extent(letters).cx;
    for (std::size_t at = 0; at <= letters.size(); ++at) {
        for (const std::u16string mark : {u"\n", u"\r", u"\r\n"}) {
            RECT rect{0, 0, 400, 100};
            const std::u16string text = letters.substr(0, at) + mark + letters.substr(at);
            EXPECT_EQ(DrawTextW(canvas.dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK), 26) << "at " << at;
        }
        RECT rect{0, 0, 400, 100};
        const std::u16string text = letters.substr(0, at) + u"&" + letters.substr(at);
        DrawTextW(canvas.dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK);
        EXPECT_EQ(rect.right, width) << "the prefix at " << at << " takes no room";
    }
}

TEST_F(Text, DrawTextCentresASingleLineBothWaysAndAnswersItsBottom)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT rect{0, 0, 200, 60};
    const int bottom = DrawTextW(canvas.dc, u"Start Schedule", -1, &rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    EXPECT_EQ(bottom, (60 - 13) / 2 + 13);
    const RECT ink = canvas.InkBox(kWhite);
    const LONG left = (200 - 82) / 2;
    EXPECT_GE(ink.left, left);
    EXPECT_LE(ink.right, left + 82);
    EXPECT_NEAR(ink.left, 200 - ink.right, 3);
    EXPECT_GE(ink.top, (60 - 13) / 2);
    EXPECT_LE(ink.bottom, (60 - 13) / 2 + 13);

    // Right-aligned, and the ellipsis keeps a long line inside the rectangle.
    canvas.Fill(kWhite);
    RECT narrow{20, 0, 80, 20};
    DrawTextW(canvas.dc, u"Recording hardware cannot be found", -1, &narrow, DT_SINGLELINE | DT_END_ELLIPSIS);
    const RECT shortened = canvas.InkBox(kWhite);
    EXPECT_GE(shortened.left, 20);
    EXPECT_LE(shortened.right, 80);
    EXPECT_GT(shortened.right, 70) << "the text runs on to the ellipsis at the right";
    canvas.Fill(kWhite);
    DrawTextW(canvas.dc, u"Help", -1, &rect, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    const RECT right = canvas.InkBox(kWhite);
    EXPECT_LE(right.right, 200);
    EXPECT_GE(right.left, 200 - Extent(u"Help").cx);
    EXPECT_GE(right.top, 60 - 13);
}

TEST_F(Text, DrawTextWrapsAtWordsAndClipsToTheRectangle)
{
    SetBkMode(canvas.dc, TRANSPARENT);
    RECT rect{0, 0, 60, 20};
    const int height = DrawTextW(canvas.dc, u"Help Help Help Help", -1, &rect, DT_WORDBREAK);
    EXPECT_EQ(height, 26);
    const RECT ink = canvas.InkBox(kWhite);
    EXPECT_LE(ink.bottom, 20) << "the second line is clipped at the rectangle";
    EXPECT_GT(ink.bottom, 13);
    canvas.Fill(kWhite);
    DrawTextW(canvas.dc, u"Help Help Help Help", -1, &rect, DT_WORDBREAK | DT_NOCLIP);
    EXPECT_GT(canvas.InkBox(kWhite).bottom, 20);
}

// Every way DrawTextW lays out and draws a text, pixel for pixel: lines broken at words and line
// ends, aligned three ways, cut with an ellipsis, prefixes underlined or hidden, tabs expanded,
// an opaque background, an underlined bold font, and a clip of two rectangles, over stripes that
// each glyph's edges blend with. The kept picture was looked at and found right.
TEST(TextPicture, DrawTextLayoutsMatchTheirKeptPicture)
{
    TestCanvas canvas(240, 150, kWhite);
    HBRUSH stripe = CreateSolidBrush(RGB(212, 208, 200));
    for (int y = 0; y < 150; y += 6) {
        const RECT band{0, y, 240, y + 3};
        FillRect(canvas.dc, &band, stripe);
    }
    SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(canvas.dc, TRANSPARENT);
    SetTextColor(canvas.dc, RGB(0, 0, 128));
    struct Layout {
        RECT rect;
        const char16_t* text;
        UINT format;
    };
    const Layout layouts[] = {
        {{2, 2, 118, 40}, u"Next recording in 18 mins 24 s, then every hour", DT_LEFT | DT_WORDBREAK},
        {{122, 2, 238, 40}, u"Centred words\r\nand a line end", DT_CENTER | DT_WORDBREAK},
        {{2, 42, 118, 56}, u"Right && &aligned", DT_RIGHT | DT_SINGLELINE},
        {{122, 42, 238, 56}, u"An ellipsis ends this long line", DT_SINGLELINE | DT_END_ELLIPSIS},
        {{2, 58, 118, 72}, u"&Hidden prefix", DT_SINGLELINE | DT_HIDEPREFIX},
        {{122, 58, 238, 72}, u"Tab\tstops\tat 3", DT_SINGLELINE | DT_EXPANDTABS | DT_TABSTOP | (3 << 8)},
        {{2, 74, 118, 100}, u"Centred both ways", DT_SINGLELINE | DT_CENTER | DT_VCENTER},
    };
    for (const Layout& layout : layouts) {
        RECT rect = layout.rect;
        DrawTextW(canvas.dc, layout.text, -1, &rect, layout.format);
    }
    SetBkMode(canvas.dc, OPAQUE);
    SetBkColor(canvas.dc, RGB(255, 255, 192));
    RECT opaque{122, 74, 238, 100};
    DrawTextW(canvas.dc, u"Opaque", -1, &opaque, DT_SINGLELINE | DT_BOTTOM | DT_RIGHT);
    SetBkMode(canvas.dc, TRANSPARENT);
    HFONT bold = CreateFontW(-13, 0, 0, 0, FW_BOLD, 0, TRUE, 0, 0, 0, 0, 0, 0, u"MS Shell Dlg");
    HGDIOBJ previous = SelectObject(canvas.dc, bold);
    HRGN clip = CreateRectRgn(2, 102, 90, 148);
    HRGN second = CreateRectRgn(100, 102, 238, 128);
    CombineRgn(clip, clip, second, RGN_OR);
    SelectClipRgn(canvas.dc, clip);
    RECT clipped{2, 102, 238, 148};
    DrawTextW(canvas.dc, u"A bold underlined text clipped to two rectangles", -1, &clipped, DT_WORDBREAK);
    SelectClipRgn(canvas.dc, nullptr);
    SelectObject(canvas.dc, previous);

    BITMAP info{};
    GetObjectW(canvas.Bitmap(), sizeof info, &info);
    const Surface drawn{static_cast<std::uint32_t*>(info.bmBits), 240, 150, 240};
    std::string difference;
    EXPECT_TRUE(MatchesPicture(drawn, RECURRA_TEST_PICTURES "/text.png", "text-drawn.png", difference)) << difference;
    for (HGDIOBJ object : {static_cast<HGDIOBJ>(stripe), static_cast<HGDIOBJ>(bold), static_cast<HGDIOBJ>(clip),
                           static_cast<HGDIOBJ>(second)})
        DeleteObject(object);
}

TEST_F(Text, BadArgumentsAreRefused)
{
    EXPECT_EQ(DrawTextW(canvas.dc, u"x", -1, nullptr, 0), 0);
    EXPECT_FALSE(GetTextExtentPoint32W(canvas.dc, u"x", 1, nullptr));
    EXPECT_FALSE(GetTextMetricsW(nullptr, nullptr));
    RECT rect{0, 0, 10, 10};
    EXPECT_EQ(DrawTextW(nullptr, u"x", -1, &rect, 0), 0);
}

} // namespace
