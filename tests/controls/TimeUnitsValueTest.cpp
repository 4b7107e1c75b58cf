/*
 * Checks that a copied TimeUnitsValue carries over its seconds, unit, status and text, and that
 * later writes to the copy leave the source as it was.
 */
#include "controls/TimeUnitsValue.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeUnitsValue, CopyIsIndependentOfItsSource)
{
    TimeUnitsValue source(90.5, kTimeUnitClockMinSec, kTimeValueBadText, VYR::String(u"1:30.5x"));
    TimeUnitsValue copy = source;
    EXPECT_EQ(copy.mSeconds, 90.5);
    EXPECT_EQ(copy.mUnit, kTimeUnitClockMinSec);
    EXPECT_EQ(copy.mStatus, kTimeValueBadText);
    EXPECT_EQ(copy.mText.c_str(), source.mText.c_str()); // shared until written

    // The first write must give the copy its own text buffer, or the source would gain the "y"
    // too.
    copy.mText.Append(u"y");
    copy.mSeconds = 1;
    EXPECT_EQ(source.mText, VYR::String(u"1:30.5x"));
    EXPECT_EQ(source.mSeconds, 90.5);

    const TimeUnitsValue fresh;
    EXPECT_EQ(fresh.mSeconds, 0.0);
    EXPECT_EQ(fresh.mUnit, kTimeUnitSeconds);
    EXPECT_EQ(fresh.mStatus, kTimeValueValid);
    EXPECT_TRUE(fresh.mText.IsEmpty());
}

} // namespace
