// The raster engine's solid fill writes rows several pixels at a time, the last ones possibly
// overlapping: every width and place must still fill exactly its rectangle.
#include "Canvas.h"
#include "platform/win32/TestRect.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/Shapes.h"

#include <gtest/gtest.h>

namespace {

TEST(RasterFill, EveryWidthAtEveryAlignmentFillsExactlyItsRectangle)
{
    TestCanvas canvas(80, 4);
    HBRUSH blue = CreateSolidBrush(kBlue);
    for (int left = 0; left < 4; ++left) {
        for (int width = 1; width <= 72; ++width) {
            canvas.Fill(kWhite);
            const RECT rect{left, 1, left + width, 3};
            FillRect(canvas.dc, &rect, blue);
            ASSERT_EQ(canvas.InkBox(kWhite), rect) << width << " pixels from " << left;
            ASSERT_EQ(canvas.Count(kBlue), width * 2) << width << " pixels from " << left;
        }
    }
    DeleteObject(blue);
}

} // namespace
