// The settings dialog without its window: the fields an answer brings, and what OK derives
// from the controls (summary, window times, gap, cycle span, days).
#include "ui/SettingsDialog.h"
#include "base/LocalTime.h"
#include "platform/win32/ModalScript.h"
#include "ui/SettingsDialogStore.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KymoRecurra;

namespace {

std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

SettingsDialog::Controls DefaultControls()
{
    SettingsDialog::Controls controls;
    controls.values = SettingsDialogStore::ControlValuesOf(SchedSettings());
    controls.hasFile = {true, true, true, false, false, false, false, false};
    controls.selected[0] = true;
    return controls;
}

TEST(SettingsDialogFieldsTest, FieldsSetTheControlsOrNameTheFieldThatIsWrong)
{
    using Check = std::function<void(const SettingsDialog::Controls&)>;
    struct Case {
        std::u16string text;
        std::u16string error; // the start of it; empty when the fields are taken
        Check check;
    };
    const Case cases[] = {
        {u"", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_EQ(c.values.record.mSeconds, 300.0);
             EXPECT_EQ(c.values.record.mUnit, kTimeUnitMinutes);
             EXPECT_TRUE(c.selected[0]);
         }},
        {u"record=300 recordunit=s every=2 everyunit=h", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_EQ(c.values.record.mSeconds, 300.0);
             EXPECT_EQ(c.values.record.mUnit, kTimeUnitSeconds);
             EXPECT_EQ(c.values.recordSeconds, 300.0);
             EXPECT_EQ(c.values.every.mSeconds, 7200.0);
             EXPECT_EQ(c.values.everySeconds, 7200.0);
         }},
        {u"record=1.5", u"", [](const SettingsDialog::Controls& c) { EXPECT_EQ(c.values.record.mSeconds, 90.0); }},
        {u"record=1:30:00 recordunit=h:mm:ss every=90:00 everyunit=m:ss", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_EQ(c.values.record.mSeconds, 5400.0);
             EXPECT_EQ(c.values.every.mSeconds, 5400.0);
             EXPECT_EQ(c.values.every.mUnit, kTimeUnitClockMinSec);
         }},
        {u"record=250000 recordunit=ms", u"",
         [](const SettingsDialog::Controls& c) { EXPECT_EQ(c.values.record.mSeconds, 250.0); }},
        {u"everyunit=s", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_EQ(c.values.every.mUnit, kTimeUnitSeconds);
             EXPECT_EQ(c.values.every.mSeconds, 3600.0); // the unit alone keeps the time
         }},
        {u"window=on from=09:30:45 to=17:00", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_TRUE(c.values.fromOn);
             EXPECT_EQ(c.values.fromHour, 9);
             EXPECT_EQ(c.values.fromMinute, 30);
             EXPECT_EQ(c.values.toHour, 17);
             EXPECT_EQ(c.values.fromText, SettingsDialogStore::PickerTimeText(9, 30));
         }},
        {u"everyday=off fordays=30 autosave=on comments=on panel=off", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_FALSE(c.values.everyDay);
             EXPECT_EQ(c.values.daysText, u"30");
             EXPECT_TRUE(c.values.autosave);
             EXPECT_TRUE(c.values.addComments);
             EXPECT_FALSE(c.showPanel);
         }},
        {u"files=2,1", u"",
         [](const SettingsDialog::Controls& c) {
             EXPECT_EQ(c.selected, (std::array<bool, 8>{false, true, true, false, false, false, false, false}));
         }},
        {u"files=", u"", [](const SettingsDialog::Controls& c) { EXPECT_FALSE(c.selected[0]); }},
        {u"record=abc", u"record: \"abc\" is not a number", {}},
        {u"record=-5", u"record:", {}},
        {u"record=1e3", u"record:", {}},
        {u"record=5:00", u"record:", {}}, // clock text in a plain unit
        {u"record=5 recordunit=m:ss", u"record:", {}},
        {u"record=90.5 recordunit=s", u"record: \"90.5\" is not a whole number of seconds", {}},
        {u"record=0 recordunit=s", u"record:", {}},
        {u"every=8 everyunit=day", u"everyunit:", {}},
        {u"every=169 everyunit=h", u"every:", {}}, // beyond seven days
        {u"window=yes", u"window: \"yes\" is neither on nor off", {}},
        {u"from=24:00", u"from:", {}},
        {u"to=9", u"to:", {}},
        {u"to=09:60", u"to:", {}},
        {u"fordays=0", u"fordays:", {}},
        {u"fordays=31", u"fordays:", {}},
        {u"fordays=two", u"fordays:", {}},
        {u"files=8", u"files:", {}},
        {u"files=0,,1", u"files:", {}},
        {u"files=3", u"files: \"3\" selects row 3, which has no open data file", {}},
        {u"recurrence=daily", u"recurrence: no such field", {}},
    };
    for (const Case& c : cases) {
        std::u16string syntax;
        const ModalScript::Fields fields = ModalScript::FieldsFromText(c.text, &syntax);
        ASSERT_TRUE(syntax.empty()) << Narrow(c.text);
        SettingsDialog::Controls controls = DefaultControls();
        const std::u16string error = SettingsDialog::ReadFields(fields, controls);
        if (c.error.empty()) {
            EXPECT_TRUE(error.empty()) << Narrow(c.text) << ": " << Narrow(error);
            if (c.check)
                c.check(controls);
        } else {
            EXPECT_EQ(error.rfind(c.error, 0), 0u) << Narrow(c.text) << ": " << Narrow(error);
        }
    }
}

TEST(SettingsDialogStoreTest, TheSummaryShowsEachTimeInTheLargestUnitThatFits)
{
    struct Case {
        double record;
        double every;
        const char16_t* summary;
    };
    const Case cases[] = {
        {300, 3600, u"Record 5 mins every 1 hour "},    {45, 60, u"Record 45 s every 1 min "},
        {90, 100, u"Record 1.5 mins every 1.67 mins "}, {7200, 604800, u"Record 2 hours every 168 hours "},
        {59, 3599, u"Record 59 s every 60 mins "},
    };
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
    record.mToTime.mSeconds = 12345.0;
    SettingsControlValues values = SettingsDialogStore::ControlValuesOf(record);
    values.daysText = VYR::String(u"12abc");
    SettingsDialogStore::StoreControls(record, values, 1);
    EXPECT_EQ(record.mRecordTime.mSeconds, 90.0);
    EXPECT_EQ(record.mToTime.mSeconds, 12345.0);
    EXPECT_EQ(record.mForDays, 12);
    EXPECT_EQ(SettingsDialogStore::DaysFromText(u"abc"), 0);
    EXPECT_EQ(SettingsDialogStore::DaysFromText(u"99999999999999999999"), 2147483647);
}

} // namespace
