// What the settings dialog's OK derives from the controls (summary, window times, gap, cycle
// span, days).
#include "base/LocalTime.h"
#include "ui/SettingsDialogStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KymoRecurra;

namespace {

// The unit is chosen from the exact seconds and the number is rounded afterwards, so a time just
// under one hour is still given in minutes.
TEST(SettingsDialogStoreTest, TheSummaryShowsEachTimeInTheLargestUnitThatFits)
{
    struct Case {
        double record;
        double every;
        const char16_t* summary;
    };
    // The rows fit three significant digits: 100 s is 100 / 60 = 1.67 mins, and 3599 s is 59.98
    // mins, shown as "60 mins". Hours are the largest unit here, so a week reads 168 hours.
    const Case cases[] = {
        {300, 3600, u"Record 5 mins every 1 hour "},    {45, 60, u"Record 45 s every 1 min "},
        {90, 100, u"Record 1.5 mins every 1.67 mins "}, {7200, 604800, u"Record 2 hours every 168 hours "},
        {59, 3599, u"Record 59 s every 60 mins "},
    };
    // With the window flag false the placeholder times x and y must not appear, and the text keeps
    // its trailing space.
    for (const Case& c : cases)
        EXPECT_EQ(SettingsDialogStore::SummaryText(c.record, c.every, false, VYR::String(u"x"), VYR::String(u"y")),
                  c.summary);
    EXPECT_EQ(SettingsDialogStore::SummaryText(300, 3600, true, VYR::String(u"09:00"), VYR::String(u"17:00")),
              u"Record 5 mins every 1 hour from 09:00 to 17:00");
    // The user's clock: 12 hours here.
    EXPECT_EQ(SettingsDialogStore::PickerTimeText(0, 5), u"12:05 AM");
    EXPECT_EQ(SettingsDialogStore::PickerTimeText(17, 0), u"05:00 PM");
}

TEST(SettingsDialogStoreTest, OkDerivesGapCycleSpanWindowAndDays)
{
    struct Case {
        double record;
        double every;
        int selected;
        double gap;
        double cycleSpan;
    };
    // The gap is every - selected * record, held at zero: 3600 - 2 * 600 = 2400, while 3600 - 3 *
    // 1500 = -900 becomes 0. The cycle span is the whole interval for one selected file and the
    // recording time for the other counts tried here.
    const Case cases[] = {
        {600, 3600, 2, 2400, 600},
        {600, 3600, 1, 3000, 3600},
        {1500, 3600, 3, 0, 1500}, // never negative
        {600, 3600, 0, 3600, 600},
    };
    for (const Case& c : cases) {
        SchedSettings record;
        SettingsControlValues values = SettingsDialogStore::ControlValuesOf(record);
        values.record = TimeUnitsValue(c.record, kTimeUnitSeconds);
        values.recordSeconds = c.record;
        values.every = TimeUnitsValue(c.every, kTimeUnitSeconds);
        values.everySeconds = c.every;
        SettingsDialogStore::StoreControls(record, values, c.selected);
        EXPECT_EQ(record.mGap, c.gap) << c.selected;
        EXPECT_EQ(record.mCycleSpan, c.cycleSpan) << c.selected;
        EXPECT_EQ(record.mRecordTime.mSeconds, c.record);
    }

    struct Window {
        int from;
        int to;
        double storedTo;
    };
    // An end at or before the start belongs to the next day, so 86400 s is added: 22 to 6 stores
    // 21600 + 86400 = 108000. Equal hours, 8 to 8, give a full day.
    for (const Window& w :
         {Window{22, 6, 6 * 3600.0 + 86400}, Window{8, 8, 8 * 3600.0 + 86400}, Window{9, 17, 17 * 3600.0}}) {
        SchedSettings record;
        SettingsControlValues values = SettingsDialogStore::ControlValuesOf(record);
        values.fromOn = true;
        values.fromHour = w.from;
        values.toHour = w.to;
        values.toMinute = 0;
        SettingsDialogStore::StoreControls(record, values, 1);
        EXPECT_EQ(record.mFromTime.mSeconds, w.from * 3600.0);
        EXPECT_EQ(record.mToTime.mSeconds, w.storedTo) << w.from << "-" << w.to;
        VYR::LocalTime now;
        now.SetToNow();
        EXPECT_EQ(record.mFromTime.mUtcOffset, now.mUtcOffset);
    }

    // The window off keeps the stored times; fractions of seconds are dropped; days as typed.
    SchedSettings record;
    record.mRecordTime.mSeconds = 90.7;
    // 12345 s is 03:25:45. Rebuilding it from an hour and a minute would give 12300, so the odd
    // seconds show that the stored value was left alone.
    record.mToTime.mSeconds = 12345.0;
    SettingsControlValues values = SettingsDialogStore::ControlValuesOf(record);
    values.daysText = VYR::String(u"12abc");
    SettingsDialogStore::StoreControls(record, values, 1);
    EXPECT_EQ(record.mRecordTime.mSeconds, 90.0);
    EXPECT_EQ(record.mToTime.mSeconds, 12345.0);
    EXPECT_EQ(record.mForDays, 12);
    EXPECT_EQ(SettingsDialogStore::DaysFromText(u"abc"), 0);
    // A number too large for 32 bits ends at the maximum instead of wrapping round.
    EXPECT_EQ(SettingsDialogStore::DaysFromText(u"99999999999999999999"), 2147483647);
}

} // namespace
