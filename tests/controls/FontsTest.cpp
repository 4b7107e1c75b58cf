// The shared fonts and font heights from point sizes.
#include "controls/ModuleFonts.h"
#include "controls/PointSize.h"
#include "platform/gdi/CoordinateMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the shared fonts field by field against the stock GUI font, then the conversion from
// points to font height on memory contexts. Described reads a font back through GetObjectW and
// expects the full structure size, so a handle that is no font fails there. The height test varies
// first the mapping of one context and then the display's DPI, which a new context picks up.
LOGFONTW Described(HGDIOBJ font)
{
    LOGFONTW description{};
    EXPECT_EQ(GetObjectW(font, sizeof(description), &description), static_cast<int>(sizeof(description)));
    return description;
}

TEST(ModuleFonts, ThePlainFontCopiesTheGuiFontAndTheAlternateOneIsUnderlined)
{
    const LOGFONTW gui = Described(GetStockObject(DEFAULT_GUI_FONT));
    ASSERT_NE(VYR::PlainFont(), nullptr);
    ASSERT_NE(VYR::PlainFont(), GetStockObject(DEFAULT_GUI_FONT)) << "a font of its own";
    const LOGFONTW plain = Described(VYR::PlainFont());
    EXPECT_EQ(plain.lfHeight, gui.lfHeight);
    EXPECT_EQ(plain.lfWeight, gui.lfWeight);
    EXPECT_EQ(std::u16string(plain.lfFaceName), std::u16string(gui.lfFaceName));

    const LOGFONTW alternate = Described(VYR::AlternateFont());
    EXPECT_EQ(std::u16string(alternate.lfFaceName), std::u16string(gui.lfFaceName));
    EXPECT_EQ(alternate.lfHeight, gui.lfHeight);
    EXPECT_EQ(alternate.lfWeight, FW_NORMAL);
    EXPECT_EQ(alternate.lfUnderline, 1);
    EXPECT_EQ(alternate.lfCharSet, DEFAULT_CHARSET);
    EXPECT_EQ(alternate.lfItalic + alternate.lfStrikeOut + alternate.lfWidth + alternate.lfQuality, 0);
}

TEST(PointSize, HeightsFollowTheContextsPixelsPerInchAndItsMapping)
{
    HDC dc = CreateCompatibleDC(nullptr);
    EXPECT_EQ(VYR::PointSizeToHeight(dc, 8), 11) << "8 points at 96 dpi, rounded";
    EXPECT_EQ(VYR::PointSizeToHeight(dc, 72), 96);
    // The mode comes first, because the default MM_TEXT mode ignores changes to the extents.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, 2, 2, nullptr);
    SetViewportExtEx(dc, 1, 1, nullptr);
    // Rounding to whole pixels comes before the mapping: 10.67 becomes 11, doubled to 22; doubling
    // first would give 21.
    EXPECT_EQ(VYR::PointSizeToHeight(dc, 8), 22) << "two logical units a pixel";
    DeleteDC(dc);

    PlatformDisplay::SetDpi(120);
    // Created after the DPI change: 8 * 120 / 72 is 13.33, rounded to 13.
    HDC scaled = CreateCompatibleDC(nullptr);
    EXPECT_EQ(VYR::PointSizeToHeight(scaled, 8), 13);
    DeleteDC(scaled);
    PlatformDisplay::SetDpi(96);
}

} // namespace
