// The stem points at the anchor from the side away from the work area's nearer edges, and the
// balloon is kept on the work area without the tip leaving the anchor.
#include "controls/BalloonPlacement.h"

#include <gtest/gtest.h>

namespace {

using WTL::BalloonQuadrant;

constexpr RECT kWork = {0, 0, 1920, 1040};
// 200 x 100 with a stem of 20 and a margin of 8: a quarter of the width beside the stem is 45.
constexpr LONG kWidth = 200;
constexpr LONG kHeight = 100;
constexpr LONG kStem = 20;

WTL::BalloonPlacement Place(POINT anchor, bool stemFollows = false)
{
    return WTL::PlaceBalloon({{kWidth, kHeight}, kStem, 8, anchor, kWork, stemFollows});
}

POINT TipOnScreen(const WTL::BalloonPlacement& placement)
{
    return {placement.window.left + placement.stem[1].x, placement.window.top + placement.stem[1].y};
}

TEST(BalloonPlacementTest, EachQuadrantHasItsStem)
{
    struct Case {
        POINT anchor;
        BalloonQuadrant quadrant;
        POINT first, tip, second;
        int bodyTop, bodyBottom;
    };
    const Case cases[] = {
        {{1500, 200}, BalloonQuadrant::UpperRight, {135, 21}, {155, 1}, {155, 21}, 20, 100},
        {{400, 200}, BalloonQuadrant::UpperLeft, {65, 21}, {45, 1}, {45, 21}, 20, 100},
        {{400, 800}, BalloonQuadrant::LowerLeft, {65, 78}, {45, 98}, {45, 78}, 0, 80},
        {{1500, 800}, BalloonQuadrant::LowerRight, {135, 78}, {155, 98}, {155, 78}, 0, 80},
        // On both centre lines: lower and right.
        {{960, 520}, BalloonQuadrant::LowerRight, {135, 78}, {155, 98}, {155, 78}, 0, 80},
        {{959, 519}, BalloonQuadrant::UpperLeft, {65, 21}, {45, 1}, {45, 21}, 20, 100},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(testing::Message() << "anchor " << expected.anchor.x << "," << expected.anchor.y);
        const WTL::BalloonPlacement placement = Place(expected.anchor);
        EXPECT_EQ(placement.quadrant, expected.quadrant);
        EXPECT_EQ(placement.stem[0].x, expected.first.x);
        EXPECT_EQ(placement.stem[0].y, expected.first.y);
        EXPECT_EQ(placement.stem[1].x, expected.tip.x);
        EXPECT_EQ(placement.stem[1].y, expected.tip.y);
        EXPECT_EQ(placement.stem[2].x, expected.second.x);
        EXPECT_EQ(placement.stem[2].y, expected.second.y);
        EXPECT_EQ(placement.bodyTop, expected.bodyTop);
        EXPECT_EQ(placement.bodyBottom, expected.bodyBottom);
        EXPECT_EQ(TipOnScreen(placement).x, expected.anchor.x);
        EXPECT_EQ(TipOnScreen(placement).y, expected.anchor.y);
        EXPECT_EQ(placement.window.right - placement.window.left, kWidth);
        EXPECT_EQ(placement.window.bottom - placement.window.top, kHeight);
    }
}

TEST(BalloonPlacementTest, AShiftSidewaysKeepsTheTipOnTheAnchor)
{
    // Five pixels left of the right edge: the balloon ends at the edge.
    WTL::BalloonPlacement placement = Place({1915, 200});
    EXPECT_EQ(placement.window.right, 1920);
    EXPECT_EQ(TipOnScreen(placement).x, 1915);
    EXPECT_EQ(placement.stem[1].x, 195) << "the tip is not held to the margin after the shift";
    EXPECT_EQ(placement.stem[0].x, 135) << "without the option the base stays";

    placement = Place({3, 200}, true);
    EXPECT_EQ(placement.window.left, 0);
    EXPECT_EQ(TipOnScreen(placement).x, 3);
    EXPECT_EQ(placement.stem[0].x, 65 - 42) << "with the option the base moves with the tip";
    EXPECT_EQ(placement.stem[2].x, 3);
}

TEST(BalloonPlacementTest, VerticallyOnlyTheBodyIsKeptOnTheWorkArea)
{
    // Anchored on the task bar below the work area: the body ends at the work area's bottom and
    // the stem reaches below it.
    WTL::BalloonPlacement placement = Place({1500, 1100});
    EXPECT_EQ(placement.window.top + placement.bodyBottom, 1040);
    // Anchored above the top: the body starts at the top.
    placement = Place({400, -30});
    EXPECT_EQ(placement.window.top + placement.bodyTop, 0);
    // At the very top the stem may stick out.
    placement = Place({400, 0});
    EXPECT_EQ(placement.window.top, -1);
}

} // namespace
