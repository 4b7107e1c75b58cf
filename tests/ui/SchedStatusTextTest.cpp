#include "ui/SchedStatusText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

using KymoRecurra::SchedStatusText;
using BusyBar = SchedStatusText::BusyBar;

struct StatusCase {
    double toNext;
    double elapsed;
    double duration;
    const char16_t* first;
    const char16_t* second;
    BusyBar busyBar;
    bool valid;
};

std::string Describe(const StatusCase& row)
{
    return "UpdateStatus(" + std::to_string(row.toNext) + ", " + std::to_string(row.elapsed) + ", " +
           std::to_string(row.duration) + ")";
}

// The formats keep their empty trailing placeholders, as the string table has them.
TEST(SchedStatusText, LinesForEachMomentOfTheCycle)
{
    const StatusCase rows[] = {
        // Checking whether sampling can start.
        {-1, 0, 0, u"Checking if sampling can start", u"", BusyBar::kAnimated, false},
        // Waiting: minutes and seconds, seconds alone, truncated towards zero.
        {3725, 0, 300, u"Next recording in 62 mins 5 s", u"", BusyBar::kShown, true},
        {42.7, 0, 300, u"Next recording in 42 s  ", u"", BusyBar::kShown, true},
        {61, 0, 300, u"Next recording in 1 min 1 s", u"", BusyBar::kShown, true},
        {120, 0, 300, u"Next recording in 2 mins  ", u"", BusyBar::kShown, true},
        // The start is due.
        {0, 0, 300, u"Checking if sampling can start", u"", BusyBar::kShown, true},
        {0.9, 120, 300, u"Checking if sampling can start", u"", BusyBar::kHidden, true},
        // Recording: time left on the first line, the next start on the second.
        {60, 120, 300, u"Now recording for 3 mins  ", u"Next recording in 1 min  ", BusyBar::kHidden, true},
        {3600, 240.5, 300, u"Now recording for 59 s  ", u"Next recording in 60 mins  ", BusyBar::kHidden, true},
        // Within its first second or its last, a recording is not under way.
        {90, 0.5, 300, u"Next recording in 1 min 30 s", u"", BusyBar::kShown, true},
        {90, 299.5, 300, u"Next recording in 1 min 30 s", u"", BusyBar::kShown, true},
        // Run past its length: only the next start.
        {30, 400, 300, u"Next recording in 30 s  ", u"", BusyBar::kHidden, true},
    };
    for (const StatusCase& row : rows) {
        SCOPED_TRACE(Describe(row));
        const SchedStatusText lines = SchedStatusText::Compose(row.toNext, row.elapsed, row.duration);
        EXPECT_EQ(lines.mFirstLine.View(), std::u16string_view(row.first));
        EXPECT_EQ(lines.mSecondLine.View(), std::u16string_view(row.second));
        EXPECT_EQ(lines.mBusyBar, row.busyBar);
        EXPECT_EQ(lines.mValid, row.valid);
    }
}

TEST(SchedStatusText, ValuesOutsideAnyScheduleStayDefined)
{
    const SchedStatusText huge = SchedStatusText::Compose(1e300, 0, 300);
    EXPECT_EQ(huge.mFirstLine.View(), u"Next recording in 16666666666666 mins 40 s");
    const SchedStatusText notANumber = SchedStatusText::Compose(std::nan(""), 0, 300);
    EXPECT_EQ(notANumber.mFirstLine.View(), u"Checking if sampling can start");
}

} // namespace
