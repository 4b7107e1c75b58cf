// The busy bar's segment: how it travels, turns and restarts, where it lies on the bar, and
// the bands of its classic gradient, also on bars too narrow or hidden.
#include "controls/CylonMotion.h"
#include "controls/CylonGradient.h"

#include <gtest/gtest.h>

namespace {

using VYRControls::CylonGradientBands;
using VYRControls::CylonMotion;
using VYRControls::GradientBand;

constexpr COLORREF kSaturated = RGB(79, 163, 65);
constexpr COLORREF kPale = RGB(217, 239, 200);

void Tick(CylonMotion& motion, int times)
{
    for (int i = 0; i < times; ++i)
        motion.Tick();
}

TEST(CylonMotion, TheTailFollowsOnceTheSegmentIsLongAndRestartsAtTheLeft)
{
    CylonMotion motion;
    // The head moves one unit a tick by default, so the count of ticks is also its place until it
    // reaches 100.
    Tick(motion, 39);
    EXPECT_EQ(motion.mHead, 39);
    EXPECT_EQ(motion.mTail, 0) << "the segment is still shorter than 40";
    Tick(motion, 1);
    EXPECT_EQ(motion.mTail, 1) << "the tick on which the head reaches 40 moves the tail";
    // Head and tail now move together: 40 + 60 = 100 and 1 + 60 = 61, which keeps the length at
    // 39.
    Tick(motion, 60);
    EXPECT_EQ(motion.mHead, 100);
    EXPECT_EQ(motion.mTail, 61) << "the segment travels 39 units long";
    EXPECT_FALSE(motion.mAtEnd);
    // This is tick 101. The end takes a tick of its own, in which neither head nor tail moves.
    Tick(motion, 1);
    EXPECT_TRUE(motion.mAtEnd) << "the next tick only marks the end";
    EXPECT_EQ(motion.mTail, 61);
    // The head stands still and the tail closes up: 61 + 39 = 100. The segment is empty now, but
    // the restart waits for one more tick.
    Tick(motion, 39);
    EXPECT_EQ(motion.mTail, 100);
    EXPECT_TRUE(motion.mAtEnd);
    Tick(motion, 1);
    EXPECT_EQ(motion.mHead, 0) << "end mode 1 starts again at the left with an empty segment";
    EXPECT_EQ(motion.mTail, 0);
    EXPECT_FALSE(motion.mAtEnd);
    EXPECT_FALSE(motion.mReversed);
    // A restart keeps the direction, so the colours are not swapped as they are in a bounce.
    EXPECT_EQ(motion.mEndColor, kSaturated);
}

TEST(CylonMotion, BouncesWithTheSaturatedColourKeptAtTheHead)
{
    CylonMotion motion;
    motion.mEndMode = CylonMotion::kBounce;
    // 100 ticks for the head, 1 to mark the end and 39 for the tail make 140. Tick 141 turns the
    // segment round and already moves the head to 99.
    Tick(motion, 141);
    EXPECT_TRUE(motion.mReversed);
    EXPECT_EQ(motion.mHead, 99);
    EXPECT_EQ(motion.mTail, 100);
    EXPECT_EQ(motion.mStartColor, kSaturated) << "the head is now at the left end of the drawn segment";
    EXPECT_EQ(motion.mEndColor, kPale);
    // On the last of these ticks the head reaches 60, which is 40 away from the tail at 100, so
    // the tail takes its first step back to 99.
    Tick(motion, 39);
    EXPECT_EQ(motion.mHead, 60);
    EXPECT_EQ(motion.mTail, 99);

    Tick(motion, 60 + 1 + 39); // the head reaches 0, the end is marked, the tail catches up
    EXPECT_EQ(motion.mTail, 0);
    EXPECT_TRUE(motion.mAtEnd);
    // The turn at the left mirrors the one at the right: the colours swap back and the head moves
    // in the same tick.
    Tick(motion, 1);
    EXPECT_FALSE(motion.mReversed);
    EXPECT_EQ(motion.mHead, 1);
    EXPECT_EQ(motion.mStartColor, kPale);
    EXPECT_EQ(motion.mEndColor, kSaturated);

    // Both flags are set by hand while the head stands at 1, so Reset has a moved head and two
    // raised flags to clear.
    motion.mReversed = true;
    motion.mAtEnd = true;
    motion.Reset();
    EXPECT_FALSE(motion.mReversed || motion.mAtEnd || motion.mHead != 0 || motion.mTail != 0);
}

TEST(CylonMotion, EveryRunEndsAndTheSegmentStaysOnTheBar)
{
    CylonMotion stalled;
    stalled.mStep = 0;
    stalled.mRange = 0;
    Tick(stalled, 3); // head to 1, end marked, tail to 1
    EXPECT_EQ(stalled.mTail, 1);
    // With a range of 1 a whole run takes four ticks: the head's step, the mark, the tail's step
    // and the restart.
    Tick(stalled, 1);
    EXPECT_EQ(stalled.mHead, 0) << "a step or range below 1 counts as 1";

    CylonMotion wild;
    // The fields are public and may hold places off the bar. Low and High bring them back to 0 to
    // 100, and SegmentRect then covers the whole bar.
    wild.mHead = 250;
    wild.mTail = -20;
    EXPECT_EQ(wild.Low(), 0);
    EXPECT_EQ(wild.High(), 100);
    const RECT bar{0, 0, 243, 18};
    const RECT whole = wild.SegmentRect(bar);
    EXPECT_EQ(whole.left, 0);
    EXPECT_EQ(whole.right, 243);

    CylonMotion motion;
    motion.mTail = 25;
    motion.mHead = 64;
    const RECT part = motion.SegmentRect(bar);
    // 60.75 becomes 60 and, below, 155.52 becomes 155.
    EXPECT_EQ(part.left, 60) << "243 x 25 / 100, truncated";
    EXPECT_EQ(part.right, 155) << "243 x 64 / 100, truncated";
    EXPECT_EQ(part.top, 0);
    EXPECT_EQ(part.bottom, 18);

    const RECT hidden = motion.SegmentRect(RECT{0, 0, 0, 0});
    EXPECT_EQ(hidden.left, hidden.right);
}

// The bands must cover the segment exactly, left to right, without gaps or overlaps.
void ExpectTiles(const std::vector<GradientBand>& bands, const RECT& segment)
{
    // A failed ASSERT leaves only this helper; the test that called it goes on.
    ASSERT_FALSE(bands.empty());
    // Holds the right edge of the band before, which must be the left edge of the next.
    LONG x = segment.left;
    for (const GradientBand& band : bands) {
        EXPECT_EQ(band.rect.left, x);
        EXPECT_GT(band.rect.right, band.rect.left);
        EXPECT_EQ(band.rect.top, segment.top);
        EXPECT_EQ(band.rect.bottom, segment.bottom);
        x = band.rect.right;
    }
    EXPECT_EQ(x, segment.right);
}

TEST(CylonGradient, FadesFromTheStartColourInStepsOfTheRedDifference)
{
    // 217 - 79 = 138, the fall in red from pale to saturated, gives the number of bands.
    const RECT wide{10, 2, 286, 16}; // 276 pixels: two for each of the 138 bands
    const std::vector<GradientBand> bands = CylonGradientBands(wide, kPale, kSaturated);
    ASSERT_EQ(bands.size(), 138u);
    ExpectTiles(bands, wide);
    EXPECT_EQ(bands.front().colour, kPale);
    // Halfway: red 148, green 239 - 38 = 201, blue 200 - 67 = 133, with the 67.5 truncated before
    // it is subtracted.
    EXPECT_EQ(bands[69].colour, RGB(217 - 69, 239 - 69 * 76 / 138, 200 - 69 * 135 / 138));
    // The last band stops one step short of the end colour: red is 80, not 79.
    EXPECT_EQ(bands.back().colour, RGB(80, 239 - 137 * 76 / 138, 200 - 137 * 135 / 138));

    const RECT narrow{0, 0, 40, 10}; // fewer pixels than bands
    const std::vector<GradientBand> some = CylonGradientBands(narrow, kSaturated, kPale);
    ExpectTiles(some, narrow);
    EXPECT_EQ(some.size(), 40u) << "a band a pixel";
    // With truncation, band 2 would end at 3 x 40 / 138 = 0 and has no pixel, while band 3 ends at
    // 4 x 40 / 138 = 1.
    EXPECT_EQ(GetRValue(some.front().colour), 79 + 3) << "pixel 0 lies in band 3, the first that reaches it";
    EXPECT_EQ(GetRValue(some.back().colour), 79 + 137);
}

TEST(CylonGradient, EmptyNarrowAndSingleColourSegments)
{
    EXPECT_TRUE(CylonGradientBands(RECT{5, 0, 5, 10}, kPale, kSaturated).empty()) << "a hidden bar";
    EXPECT_TRUE(CylonGradientBands(RECT{5, 0, 9, 0}, kPale, kSaturated).empty()) << "no height";

    const RECT one{3, 0, 4, 10};
    ExpectTiles(CylonGradientBands(one, kPale, kSaturated), one);

    const std::vector<GradientBand> flat = CylonGradientBands(RECT{0, 0, 50, 4}, RGB(0, 0, 0), RGB(0, 0, 0));
    ASSERT_EQ(flat.size(), 1u) << "equal colours: one band, and no division by a count of 0";
    EXPECT_EQ(flat.front().colour, RGB(0, 0, 0));

    // Red and green are equal at both ends, so the four bands come from the difference of 4 in
    // blue.
    const std::vector<GradientBand> blueOnly = CylonGradientBands(RECT{0, 0, 4, 4}, RGB(10, 20, 0), RGB(10, 20, 4));
    ASSERT_EQ(blueOnly.size(), 4u);
    EXPECT_EQ(blueOnly[3].colour, RGB(10, 20, 3)) << "a channel equal at both ends keeps its value";
}

} // namespace
