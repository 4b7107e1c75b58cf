// The schedule rules of the settings dialog: what the live check marks, when Save is possible and
// when OK refuses, for the plain type and the pod with its 30 s wake-up per recording.
#include "ui/SettingsRules.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;
using SettingsRules::EveryMarker;
using SettingsRules::RecordMarker;

namespace {

// Sets just three fields and leaves the rest at Schedule's own defaults. The rows below count on
// pod being off there: two files of 1800 s fit 3600 s exactly and would overflow with a wake-up
// added to each.
SettingsRules::Schedule Plain(double record, double every, int selected)
{
    SettingsRules::Schedule schedule;
    schedule.recordSeconds = record;
    schedule.everySeconds = every;
    schedule.selected = selected;
    return schedule;
}

SettingsRules::Schedule Pod(double record, double every, int selected, bool forceEnd = false)
{
    SettingsRules::Schedule schedule = Plain(record, every, selected);
    schedule.pod = true;
    schedule.forceEndTime = forceEnd;
    return schedule;
}

// Takes the schedule by value and returns the changed copy, so it can wrap Plain or Pod inside a
// table row. The window's length is given directly; the clock arithmetic behind it has its own
// test below.
SettingsRules::Schedule InWindow(SettingsRules::Schedule schedule, int minutes)
{
    schedule.fromOn = true;
    schedule.windowMinutes = minutes;
    return schedule;
}

TEST(SettingsRulesTest, EachRuleMarksItsFieldAndTakesSaveAndOkAway)
{
    // neededEvery is compared only in rows that expect kTooShort, so the 0 elsewhere is a filler.
    // save and accepted are separate because they differ when no file is selected: Save is off,
    // yet OK passes.
    struct Case {
        const char* what;
        SettingsRules::Schedule schedule;
        RecordMarker record;
        EveryMarker every;
        double neededEvery;
        bool save;
        bool accepted;
    };
    // The needed time is files times recording, plus 30 s per file for the pod: 2 x 1900 = 3800
    // and 2 x (300 + 30) = 660. A window is compared in seconds, so 30 minutes hold 1800 but not
    // 1860. With 1900 s, two files and a 30-minute window, both limits are broken and only the
    // every field is marked.
    const Case cases[] = {
        {"two files fill the hour", Plain(1800, 3600, 2), RecordMarker::kNone, EveryMarker::kNone, 0, true, true},
        {"two files overflow it", Plain(1900, 3600, 2), RecordMarker::kNone, EveryMarker::kTooShort, 3800, false, false},
        {"no file: nothing to save, OK is the pane's", Plain(300, 3600, 0), RecordMarker::kNone, EveryMarker::kNone, 0,
         false, true},
        {"the pod wakes each transmitter", Pod(300, 600, 2), RecordMarker::kNone, EveryMarker::kTooShort, 660, false,
         false},
        {"the pod with room for the wake-ups", Pod(300, 660, 2), RecordMarker::kNone, EveryMarker::kNone, 0, true, true},
        {"forced end needs more than the wake-up", Pod(30, 3600, 1, true), RecordMarker::kTooShortForWakeUp,
         EveryMarker::kNone, 0, false, false},
        {"31 s is enough", Pod(31, 3600, 1, true), RecordMarker::kNone, EveryMarker::kNone, 0, true, true},
        {"without forced end 30 s is", Pod(30, 3600, 1), RecordMarker::kNone, EveryMarker::kNone, 0, true, true},
        {"a short every never allows less than a minute", Plain(45, 30, 1), RecordMarker::kNone, EveryMarker::kTooShort,
         45, false, false},
        {"a half-hour window holds 30 minutes", InWindow(Plain(1800, 3600, 1), 30), RecordMarker::kNone,
         EveryMarker::kNone, 0, true, true},
        {"but not 31", InWindow(Plain(1860, 3600, 1), 30), RecordMarker::kTooLongForWindow, EveryMarker::kNone, 0,
         false, false},
        {"the every marker hides the window's", InWindow(Plain(1900, 3600, 2), 30), RecordMarker::kNone,
         EveryMarker::kTooShort, 3800, false, false},
        {"fractions of a second", Plain(90.6, 3600, 1), RecordMarker::kNotWhole, EveryMarker::kNone, 0, false, false},
        {"in the every time too", Plain(60, 3600.5, 1), RecordMarker::kNone, EveryMarker::kNotWhole, 0, false, false},
    };
    for (const Case& c : cases) {
        const SettingsRules::Findings found = SettingsRules::Check(c.schedule);
        EXPECT_EQ(found.record, c.record) << c.what;
        EXPECT_EQ(found.every, c.every) << c.what;
        if (c.every == EveryMarker::kTooShort) {
            EXPECT_EQ(found.neededEvery, c.neededEvery) << c.what;
        }
        EXPECT_EQ(found.saveAllowed, c.save) << c.what;
        // Accepts gets the schedule itself, not the findings, so this holds the two entry points
        // to the same table.
        EXPECT_EQ(SettingsRules::Accepts(c.schedule), c.accepted) << c.what;
    }
}

// The period is divided by the number of files and then raised to 60 s if smaller: 3600 / 2 =
// 1800, while 60 / 8 = 7.5 becomes 60.
TEST(SettingsRulesTest, TheLongestRecordingSharesThePeriodButNeverFallsBelowAMinute)
{
    EXPECT_EQ(SettingsRules::LongestRecording(3600, 2), 1800.0);
    EXPECT_EQ(SettingsRules::LongestRecording(3600, 1), 3600.0);
    EXPECT_EQ(SettingsRules::LongestRecording(30, 1), 60.0);
    EXPECT_EQ(SettingsRules::LongestRecording(60, 8), 60.0);
}

// An end not later than the start gains a day of 1440 minutes: 22:00 to 6:00 is 360 - 1320 + 1440
// = 480. Equal times therefore mean a full day, not an empty window.
TEST(SettingsRulesTest, AWindowEndingAtOrBeforeItsStartEndsTheNextDay)
{
    struct Case {
        int fromHour, fromMinute, toHour, toMinute;
        int minutes;
        bool nextDay;
    };
    for (const Case& c : {Case{9, 0, 17, 0, 480, false}, Case{22, 0, 6, 0, 480, true}, Case{8, 0, 8, 0, 1440, true},
                          Case{9, 30, 9, 0, 1410, true}, Case{9, 0, 9, 1, 1, false}}) {
        EXPECT_EQ(SettingsRules::WindowMinutes(c.fromHour, c.fromMinute, c.toHour, c.toMinute), c.minutes);
        EXPECT_EQ(SettingsRules::EndsNextDay(c.fromHour, c.fromMinute, c.toHour, c.toMinute), c.nextDay);
    }
}

} // namespace
