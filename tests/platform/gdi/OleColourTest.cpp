// OLE colours translate to what is drawn: an RGB value stays, a system colour is looked up.
#include "platform/gdi/OleColour.h"
#include "platform/gdi/SystemColours.h"

#include <gtest/gtest.h>

namespace {

TEST(OleColourTest, RgbStaysAndSystemColoursAreLookedUp)
{
    struct Case {
        OLE_COLOR colour;
        HRESULT answer;
        COLORREF translated;
    };
    const Case cases[] = {
        {RGB(1, 2, 3), S_OK, RGB(1, 2, 3)},
        {OleSystemColour(COLOR_INFOBK), S_OK, RGB(255, 255, 225)},
        {0x80000017, S_OK, RGB(0, 0, 0)},
        {OleSystemColour(COLOR_MENUBAR + 1), E_INVALIDARG, 0xDEAD},
        {0x80010005, E_INVALIDARG, 0xDEAD},
        {0x01000005, E_INVALIDARG, 0xDEAD}, // a palette index
    };
    for (const Case& expected : cases) {
        COLORREF translated = 0xDEAD;
        EXPECT_EQ(OleTranslateColor(expected.colour, nullptr, &translated), expected.answer) << expected.colour;
        EXPECT_EQ(translated, expected.translated) << expected.colour;
    }
}

} // namespace
