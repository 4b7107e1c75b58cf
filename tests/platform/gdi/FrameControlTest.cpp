// The caption close button that balloons draw, flat and raised, pushed and inactive.
#include "Canvas.h"

#include "platform/gdi/FrameControl.h"
#include "platform/gdi/SystemColours.h"

#include <gtest/gtest.h>

namespace {

// Draws the caption close button on 14 x 14 canvases and compares its edge, face and cross with
// the system colours. The pushed button is checked against a raised one drawn beside it, so the
// exact shape of the cross is not written down here. The last test covers the inactive look and
// the kinds that are refused.
TEST(DrawFrameControl, AFlatCloseButtonHasAOnePixelFrameAndACrossThroughItsMiddle)
{
    TestCanvas canvas(14, 14);
    RECT rect{0, 0, 14, 14};
    ASSERT_TRUE(DrawFrameControl(canvas.dc, &rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT));
    EXPECT_EQ(canvas.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(13, 13), GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(canvas.At(1, 7), GetSysColor(COLOR_3DFACE));
    const COLORREF ink = GetSysColor(COLOR_BTNTEXT);
    // On an even size of 14 the middle falls between 6 and 7, so both pixels must carry the cross.
    EXPECT_EQ(canvas.At(6, 6), ink);
    EXPECT_EQ(canvas.At(7, 7), ink);
    EXPECT_EQ(canvas.At(6, 1), GetSysColor(COLOR_3DFACE)) << "the cross keeps off the top edge's middle";

    // Pushed and raised: the cross moves by one pixel to the bottom right.
    TestCanvas raised(14, 14), pushed(14, 14);
    RECT a{0, 0, 14, 14}, b{0, 0, 14, 14};
    DrawFrameControl(raised.dc, &a, DFC_CAPTION, DFCS_CAPTIONCLOSE);
    DrawFrameControl(pushed.dc, &b, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_PUSHED);
    EXPECT_EQ(raised.At(0, 0), GetSysColor(COLOR_3DLIGHT));
    EXPECT_EQ(pushed.At(0, 0), GetSysColor(COLOR_3DSHADOW));
    for (int y = 3; y < 10; ++y) {
        for (int x = 3; x < 10; ++x) {
            // Ink at (5, 5) on the raised button must be at (6, 6) on the pushed one. The scan
            // ends at 9, so the shifted probe stays within 10.
            if (raised.At(x, y) == ink) {
                EXPECT_EQ(pushed.At(x + 1, y + 1), ink) << x << ", " << y;
            }
        }
    }
}

TEST(DrawFrameControl, AnInactiveCrossIsGreyAndOtherKindsAreRefused)
{
    TestCanvas canvas(14, 14);
    RECT rect{0, 0, 14, 14};
    DrawFrameControl(canvas.dc, &rect, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_INACTIVE | DFCS_ADJUSTRECT);
    EXPECT_EQ(canvas.Count(GetSysColor(COLOR_BTNTEXT)), 0);
    EXPECT_GT(canvas.Count(GetSysColor(COLOR_GRAYTEXT)), 10);
    // DFCS_ADJUSTRECT hands back the space inside the two-pixel edge.
    EXPECT_EQ(rect.left, 2);
    RECT other{0, 0, 14, 14};
    // The first call has a known type with another state, the second the known state with another
    // type; either is enough for a refusal.
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &other, DFC_CAPTION, 1));
    EXPECT_FALSE(DrawFrameControl(canvas.dc, &other, 4, DFCS_CAPTIONCLOSE));
}

} // namespace
