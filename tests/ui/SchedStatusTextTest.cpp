#include "ui/SchedStatusText.h"

#include "base/OFormatStringStream.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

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

// Names the moment of a step in a failure's message.
std::string Moment(double toNext, double elapsed)
{
    return std::to_string(toNext) + ", " + std::to_string(elapsed);
}

// Which lines an update or a plan said it changed, against the expected.
void ExpectChanges(const SchedStatusText::Changes& changes, bool first, bool second)
{
    EXPECT_EQ(changes.firstLine, first);
    EXPECT_EQ(changes.secondLine, second);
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
        EXPECT_EQ(lines.FirstLine().View(), std::u16string_view(row.first));
        EXPECT_EQ(lines.SecondLine().View(), std::u16string_view(row.second));
        EXPECT_EQ(lines.mBusyBar, row.busyBar);
        EXPECT_EQ(lines.mValid, row.valid);
    }
}

TEST(SchedStatusText, ValuesOutsideAnyScheduleStayDefined)
{
    const SchedStatusText huge = SchedStatusText::Compose(1e300, 0, 300);
    EXPECT_EQ(huge.FirstLine().View(), u"Next recording in 16666666666666 mins 40 s");
    const SchedStatusText notANumber = SchedStatusText::Compose(std::nan(""), 0, 300);
    EXPECT_EQ(notANumber.FirstLine().View(), u"Checking if sampling can start");
}

constexpr UINT kRecordingFormat = 150;
constexpr UINT kNextFormat = 151;

VYR::String TableText(UINT id)
{
    VYR::String text;
    LoadResourceString(text, GetModuleInstance(), id, true);
    return text;
}

// A time text as the format stream composed it over the string table's texts.
VYR::String StreamTimeText(UINT formatId, std::int64_t seconds)
{
    const std::int64_t minutes = seconds / 60;
    const std::int64_t rest = seconds % 60;
    auto decimal = [](std::int64_t value) {
        return VYR::String(std::to_string(value).c_str(), VYR::String::kFromUtf8);
    };
    VYR::String parts[4];
    if (minutes != 0) {
        parts[0] = decimal(minutes);
        parts[1] = TableText(minutes == 1 ? 147 : 148);
        if (rest != 0) {
            parts[2] = decimal(rest);
            parts[3] = TableText(155);
        }
    } else if (rest != 0) {
        parts[0] = decimal(rest);
        parts[1] = TableText(155);
    } else {
        return {};
    }
    VYR::OFormatStringStream text(TableText(formatId));
    text << parts[0] << parts[1] << parts[2] << parts[3];
    return text.str();
}

TEST(SchedStatusText, TimeTextsAreWhatTheFormatStreamComposed)
{
    const std::int64_t seconds[] = {0,    1,    5,     59,    60,           61, 119, 120, 121, 3599,
                                    3600, 3725, 86400, 86461, 999999999999, -1, -59, -60, -61, -3725};
    for (UINT format : {kRecordingFormat, kNextFormat}) {
        for (std::int64_t value : seconds) {
            SCOPED_TRACE("format " + std::to_string(format) + ", " + std::to_string(value) + " s");
            EXPECT_EQ(SchedStatusText::TimeText(format, value).View(), StreamTimeText(format, value).View());
        }
    }
}

// The panel keeps one set of lines and updates it every second: whatever it showed before,
// an update shows what a fresh composition shows, and a line handed on keeps its text. The
// seconds that alone change are written in place while nobody else holds the line.
TEST(SchedStatusText, UpdatedLinesAreTheComposedOnesWhateverCameBefore)
{
    struct Moment {
        double toNext;
        double elapsed;
        double duration;
    };
    // Seconds counting down within a minute and past its end, as a line shows them second by
    // second, among the other moments; a jump of a whole minute keeps the seconds shown.
    std::vector<Moment> moments = {
        {-1, 0, 0},      {3725, 0, 300},     {3665, 0, 300},  {3724, 0, 300}, {3721, 0, 300}, {3720, 0, 300},
        {3719, 0, 300},  {3710, 0, 300},     {3709, 0, 300},  {42.7, 0, 300}, {41, 0, 300},   {10, 0, 300},
        {9, 0, 300},     {8, 0, 300},        {0, 0, 300},     {60, 120, 300}, {59, 121, 300}, {0.9, 120, 300},
        {125, 130, 300}, {124, 131, 300},    {123, 131, 300}, {-1, 0, 0},     {3725, 0, 300}, {90, 0.5, 300},
        {30, 400, 300},  {3600, 240.5, 300}, {1e300, 0, 300}};
    for (bool handedOn : {true, false}) {
        for (int order = 0; order < 2; ++order) {
            SchedStatusText kept;
            for (const Moment& moment : moments) {
                SCOPED_TRACE(std::to_string(moment.toNext) + ", " + std::to_string(moment.elapsed) +
                             (handedOn ? ", handed on" : ""));
                VYR::String firstBefore;
                if (handedOn)
                    firstBefore = kept.FirstLine();
                const std::u16string firstText(firstBefore.View());
                kept.Update(moment.toNext, moment.elapsed, moment.duration);
                const SchedStatusText fresh = SchedStatusText::Compose(moment.toNext, moment.elapsed, moment.duration);
                EXPECT_EQ(kept.FirstLine().View(), fresh.FirstLine().View());
                EXPECT_EQ(kept.SecondLine().View(), fresh.SecondLine().View());
                EXPECT_EQ(kept.mBusyBar, fresh.mBusyBar);
                EXPECT_EQ(kept.mValid, fresh.mValid);
                EXPECT_EQ(firstBefore.View(), firstText);
            }
            std::reverse(moments.begin(), moments.end());
        }
    }
}

// The panel sets into its controls only the lines an update changed.
TEST(SchedStatusText, AnUpdateSaysWhichLinesItChanged)
{
    struct Step {
        double toNext;
        double elapsed;
        bool first;
        bool second;
    };
    const Step steps[] = {
        {3725, 0, true, false},                           // the first line; the second stays empty
        {3725.4, 0, false, false},                        // the same whole seconds
        {3724, 0, true, false},    {60, 120, true, true}, // recording: both lines
        {60, 120, false, false},   {-1, 0, true, true},   // checking; the second line empties
        {-1, 0, false, false},     {0, 0, false, false},  // the start is due: checking still
        {42, 0, true, false},
    };
    SchedStatusText lines;
    for (const Step& step : steps) {
        SCOPED_TRACE(Moment(step.toNext, step.elapsed));
        ExpectChanges(lines.Update(step.toNext, step.elapsed, 300), step.first, step.second);
    }

    // A copy of a line keeps its text when the line changes.
    const VYR::String shown = lines.FirstLine();
    EXPECT_TRUE(lines.Update(41, 0, 300).firstLine);
    EXPECT_EQ(lines.FirstLine().View(), u"Next recording in 41 s  ");
    EXPECT_EQ(shown.View(), u"Next recording in 42 s  ");
}

// A panel plans its lines every second and makes a line only when somebody looks: a plan says
// which lines show other content than the plan before, and a line made after any number of
// plans is the one a fresh composition of the last moment shows.
TEST(SchedStatusText, PlannedLinesAreMadeAsTheLastPlanSays)
{
    struct Step {
        double toNext;
        double elapsed;
        bool first; // the plan changed the line's content
        bool second;
        bool make; // somebody looks now
    };
    const Step steps[] = {
        {3725, 0, true, false, true},  {3725.4, 0, false, false, false}, // the same whole seconds
        {3724, 0, true, false, false}, {3665, 0, true, false, false},    // unseen: a minute less
        {3664, 0, true, false, true},  {60, 120, true, true, false},     // recording: both lines
        {-1, 0, true, true, true},     {0, 0, false, false, true},       // checking, then due: the same
        {125, 130, true, true, false}, {124.5, 130, false, true, false}, // time left stays, the next start moves
        {123, 131, true, true, true},  {0.5, 0, true, true, true},       // due: checking again
        {3725, 0, true, false, false}, {3725, 0, false, false, true},
    };
    SchedStatusText lines;
    for (const Step& step : steps) {
        SCOPED_TRACE(Moment(step.toNext, step.elapsed));
        ExpectChanges(lines.Plan(step.toNext, step.elapsed, 300), step.first, step.second);
        const SchedStatusText fresh = SchedStatusText::Compose(step.toNext, step.elapsed, 300);
        EXPECT_EQ(lines.mBusyBar, fresh.mBusyBar);
        EXPECT_EQ(lines.mValid, fresh.mValid);
        if (!step.make)
            continue;
        lines.MakeFirstLine();
        lines.MakeSecondLine();
        EXPECT_EQ(lines.FirstLine().View(), fresh.FirstLine().View());
        EXPECT_EQ(lines.SecondLine().View(), fresh.SecondLine().View());
    }
}

} // namespace
