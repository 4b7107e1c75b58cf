// The settings dialog as the user meets it, run modally on an engine of the test's own: what it
// shows of a record, what OK stores and Cancel restores, the switch of the hardware type, and
// the live check's markers and refusals. Each moment of the dialog is a step that looks at it,
// acts in its controls as the user would and answers the button it presses (0: none).
#include "schedule/EngineFixture.h"
#include "support/CommaProfile.h"
#include "support/WindowPicture.h"

#include "base/LocaleInfo.h"
#include "controls/ErrorProvider.h"
#include "hardware/HwTypeProxyBase.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "platform/win32/ComboBox.h"
#include "platform/win32/DateTimePicker.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "ui/SettingsDialog.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace KymoRecurra;

namespace {

using Dialog = SettingsDialog;

std::string Narrow(std::u16string_view text)
{
    // Cuts each UTF-16 unit to one char, which is enough for the ASCII texts compared here. Other
    // characters would come out wrong.
    return std::string(text.begin(), text.end());
}

// Runs the real dialog modally without a user. Run hands each moment of the dialog to the next
// step, and the helpers below find its controls and act on them while it is open.
class SettingsDialogTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        Initialize();
        app.Install();
    }
    void TearDown() override
    {
        // The handler refers to local variables of Run. It is dropped here as well, in case Run
        // was left before it could do so itself.
        ModalScript::SetUnexpectedHandler({});
        dialog.reset(); // before the engine whose sub-pane it drops
        app.Revoke();
        EngineTest::TearDown();
    }

    // The records are indexed by hardware type. Without an argument this is the plain type's
    // record, whichever type is current.
    SchedSettingsEntry& Record(std::int32_t type = kHwTypeNone) { return engine->mEntries[static_cast<std::size_t>(type)]; }

    // Opens `count` data files: the dialog lists the last opened first.
    void OpenFiles(int count)
    {
        // The digit is made by counting on from '1', so the names work for up to nine files.
        for (int i = 0; i < count; ++i) {
            ScheduleFakes::FakeDataFile& file = OpenFile(u"C:\\Data\\Rat " + std::u16string(1, u'1' + i) + u".vyrkym");
            file.title = u"Rat " + std::u16string(1, u'1' + i);
            file.saveAsResult = S_OK;
        }
    }

    using Step = std::function<int()>;
    // Runs the dialog: each of its moments runs the next step, whose answer is the button
    // pressed; the invalid-settings dialog counts as a refusal and is closed.
    int Run(std::vector<Step> steps)
    {
        // Counts the steps used so far. The handler keeps references to this and to the steps, so
        // it must not outlive this call.
        std::size_t next = 0;
        ModalScript::SetUnexpectedHandler([&](const ModalScript::Moment& moment) {
            // Told apart by caption alone. Closing it returns to the settings dialog, which stays
            // open and asks for the next step.
            if (moment.caption == u"Kymorex") {
                ++refusals;
                return IDCANCEL;
            }
            // A moment beyond the last step is cancelled, and so is a dialog of another caption. A
            // dialog that stays open unexpectedly therefore ends the run instead of waiting
            // forever.
            if (moment.caption != Dialog::kCaption || next == steps.size())
                return IDCANCEL;
            // Noted before the step runs, because Item and the other helpers look the controls up
            // through it.
            window = dialog->GetHandle();
            // The count moves on before the step's code runs, so a dialog moment raised from
            // within a step gets the following step.
            return steps[next++]();
        });
        // The dialog gets pointers to the engine's own records, type and panel flag, so steps can
        // watch them change while it is open. On a second Run the earlier dialog is destroyed once
        // the new one has been made.
        dialog = std::make_unique<Dialog>(nullptr, Dialog::kResourceId, engine.get(), &engine->mEntries,
                                          &engine->mShowPanel, &engine->mHwType, nullptr);
        const int result = dialog->Execute();
        ModalScript::SetUnexpectedHandler({});
        return result;
    }

    // The control of the id, in the dialog or else in its sub-pane.
    HWND Item(int id) const
    {
        // The sub-pane is looked up on each call because switching the hardware type replaces it.
        // With no pane, an id missing from the dialog gives null.
        if (HWND item = GetDlgItem(window, id))
            return item;
        HwTypeSubpaneBase* pane = engine->mProxy->mSubpane.get();
        return pane != nullptr ? GetDlgItem(pane->GetHandle(), id) : nullptr;
    }
    std::u16string Text(int id) const
    {
        // Holds up to 255 characters, and longer text is cut.
        WCHAR text[256] = {};
        GetWindowTextW(Item(id), text, 256);
        return text;
    }
    // Windows counts a control as visible only if its parents are too, so this holds while the
    // dialog itself is on screen.
    bool Shown(int id) const { return IsWindowVisible(Item(id)) != FALSE; }
    bool Enabled(int id) const { return IsWindowEnabled(Item(id)) != FALSE; }
    bool Checked(int id) const { return SendMessageW(Item(id), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    void Click(int id) const { SendMessageW(Item(id), BM_CLICK, 0, 0); }
    // Tests read the markers directly after this, so they rely on the live check running within
    // the call.
    void Type(int id, const char16_t* text) const { SetWindowTextW(Item(id), text); }
    void Pick(int id, const char16_t* text) const
    {
        // Selecting by message does not notify the parent, so CBN_SELCHANGE is sent by hand. The
        // search begins at -1 to cover the whole list, and a text that is not found clears the
        // selection.
        HWND combo = Item(id);
        SendMessageW(combo, CB_SETCURSEL,
                     static_cast<WPARAM>(SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>(text))),
                     0);
        SendMessageW(GetParent(combo), WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo));
    }
    void SetTime(int id, WORD hour, WORD minute) const
    {
        // Reads the present value first, so the date and the seconds stay as they were and only
        // hour and minute change.
        HWND picker = Item(id);
        SYSTEMTIME time{};
        SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time));
        time.wHour = hour;
        time.wMinute = minute;
        SendMessageW(picker, DTM_SETSYSTEMTIME, static_cast<WPARAM>(GDT_VALID), reinterpret_cast<LPARAM>(&time));
        // The dialog is told of the new time by a notification made here. It goes to the dialog's
        // window, so this serves its own pickers and not those of a sub-pane.
        NMDATETIMECHANGE change{};
        change.nmhdr = {picker, static_cast<UINT_PTR>(id), DTN_DATETIMECHANGE};
        change.st = time;
        SendMessageW(window, WM_NOTIFY, static_cast<WPARAM>(id), reinterpret_cast<LPARAM>(&change));
    }
    VYRControls::ErrorProvider& Marker(int id) const
    {
        // The cast is unchecked, so the id has to be that of a marker.
        return *static_cast<VYRControls::ErrorProvider*>(owl::TWindow::FromHandle(Item(id)));
    }
    std::string MarkerText(int id) const
    {
        VYRControls::ErrorProvider& marker = Marker(id);
        // Empty when the marker is hidden, whatever text it still holds, so comparing with ""
        // means that no error is shown.
        return Shown(id) ? Narrow(marker.mTitle.View()) + " | " + Narrow(marker.mContent.View()) : std::string();
    }

    std::unique_ptr<Dialog> dialog;
    // Set anew at each step and not cleared after Run, so the helpers are for use inside steps.
    HWND window = nullptr;
    // Adds up over the whole test, so later steps expect the running total.
    int refusals = 0;
};

TEST_F(SettingsDialogTest, ItShowsTheRecordOfTheCurrentTypeAndOnlyTheTwoTypesOnOffer)
{
    OpenFiles(2);
    // The fraction is lost for good: the edit shows 90, and OK stores 90.0 from it.
    Record().mRecordTime = TimeUnitsValue(90.7, kTimeUnitSeconds);
    Record().mFromOn = true;
    Record().mFromTime = VYR::LocalTime(22 * 3600.0, 3600);
    // 21600 + 86400 = 108000 seconds. The picker shows 06:00 AM alone, and the label beside it
    // tells that this is the next day.
    Record().mToTime = VYR::LocalTime(6 * 3600.0 + 86400.0, 3600); // stored on the next day
    Record().mEveryDay = false;
    // One day chooses the singular label, and the plural one is hidden.
    Record().mForDays = 1;
    Run({[&] {
             EXPECT_EQ(SendMessageW(Item(Dialog::kHwTypeCombo), CB_GETCOUNT, 0, 0), 2);
             EXPECT_EQ(Text(Dialog::kHwTypeCombo), u"Samplix");
             EXPECT_EQ(Text(Dialog::kRecordEdit), u"90"); // fractions of a second are dropped
             EXPECT_EQ(Text(Dialog::kFromPicker), u"10:00 PM");
             EXPECT_EQ(Text(Dialog::kToPicker), u"06:00 AM");
             EXPECT_TRUE(Shown(Dialog::kNextDayLabel));
             EXPECT_TRUE(Checked(Dialog::kForDaysRadio));
             EXPECT_EQ(Text(Dialog::kDaysEdit), u"1");
             EXPECT_TRUE(Shown(Dialog::kDayLabel));
             EXPECT_FALSE(Shown(Dialog::kDaysLabel));
             EXPECT_FALSE(Shown(Dialog::kForceEndBox)); // the pod's only
             EXPECT_FALSE(Shown(Dialog::kShowPanelBox));
             EXPECT_FALSE(Shown(Dialog::kSingleDocBox));
             // The two rows, the last opened first, unchecked; Save waits for a file.
             EXPECT_EQ(Text(1115), u"Rat 2");
             // 1115 and 1117 are the boxes of the first and second row. Clicking the second
             // therefore selects mFiles[1], which holds the file opened first.
             EXPECT_EQ(Text(1117), u"Rat 1");
             EXPECT_FALSE(Enabled(Dialog::kSaveButton));
             Click(1117);
             EXPECT_TRUE(Enabled(Dialog::kSaveButton));
             return IDOK;
         }});
    EXPECT_EQ(Record().mRecordTime.mSeconds, 90.0);
    // The day is not lost in the picker, which shows just the hour: OK stores 108000 seconds
    // again.
    EXPECT_EQ(Record().mToTime.mSeconds, 6 * 3600.0 + 86400.0);
    EXPECT_TRUE(Record().mFiles[1].mSelected);
    EXPECT_FALSE(Record().mFiles[0].mSelected);

    // With the stimulator current nothing in the list is chosen, and the type stays.
    engine->mHwType = kHwTypeSXStim;
    // The combo offers two types, and this is neither of them. Opening the dialog must not turn
    // the empty choice into a change of type.
    Run({[&] {
        EXPECT_EQ(SendMessageW(Item(Dialog::kHwTypeCombo), CB_GETCURSEL, 0, 0), CB_ERR);
        return IDCANCEL;
    }});
    EXPECT_EQ(engine->mHwType, kHwTypeSXStim);
}

TEST_F(SettingsDialogTest, OkStoresTheControlsIntoEveryRecordAndAlwaysWantsThePanel)
{
    OpenFiles(2);
    // Starts as false so that the true at the end can only come from OK.
    engine->mShowPanel = false;
    EXPECT_EQ(Run({[&] {
                  // The units are picked before the numbers are typed, so 600 and 3600 are read as
                  // seconds.
                  Pick(Dialog::kRecordUnits, u"s");
                  Pick(Dialog::kEveryUnits, u"s");
                  Type(Dialog::kRecordEdit, u"600");
                  Type(Dialog::kEveryEdit, u"3600");
                  Click(Dialog::kFromBox);
                  SetTime(Dialog::kFromPicker, 22, 0);
                  // Earlier than From, so it is taken as the next morning and stored with 86400
                  // seconds added.
                  SetTime(Dialog::kToPicker, 6, 0);
                  Click(1115);
                  Click(1117);
                  return IDOK;
              }}),
              IDOK);
    // The dialog edits one record, but OK copies the values into the record of every type.
    for (const SchedSettingsEntry& record : engine->mEntries) {
        EXPECT_EQ(record.mRecordTime.mSeconds, 600.0);
        // What the hour leaves over: 3600 - 2 x 600 = 2400.
        EXPECT_EQ(record.mGap, 2400.0); // two files of 600 s in the hour
        EXPECT_EQ(record.mCycleSpan, 600.0);
        EXPECT_EQ(record.mFromTime.mSeconds, 22 * 3600.0);
        EXPECT_EQ(record.mToTime.mSeconds, 6 * 3600.0 + 86400.0);
        // The summary picks its own units: 600 s reads as 10 mins and 3600 s as 1 hour, although
        // both were typed in seconds.
        EXPECT_EQ(record.mSummary, u"Record 10 mins every 1 hour from 10:00 PM to 06:00 AM");
        EXPECT_TRUE(record.mFiles[0].mSelected && record.mFiles[1].mSelected);
    }
    EXPECT_TRUE(engine->mShowPanel);
}

TEST_F(SettingsDialogTest, CancelPutsTheValuesBackButKeepsTheRows)
{
    OpenFiles(2);
    const double recordBefore = Record().mRecordTime.mSeconds;
    // The box clicked last is hidden for the plain type, but the message reaches it all the same
    // and sets off the check.
    EXPECT_EQ(Run({[&] {
                  Type(Dialog::kRecordEdit, u"7");
                  Click(1115);
                  Click(1117);
                  // A revalidation stores the rows into the record as they are checked.
                  Click(Dialog::kForceEndBox);
                  return IDCANCEL;
              }}),
              IDCANCEL);
    EXPECT_EQ(Record().mRecordTime.mSeconds, recordBefore);
    // The choice of files outlives Cancel, while the recording time beside it goes back.
    EXPECT_TRUE(Record().mFiles[0].mSelected);
    EXPECT_TRUE(Record().mFiles[1].mSelected);
}

TEST_F(SettingsDialogTest, SwitchingToThePodCopiesTheBodyAndShowsForceEndTime)
{
    OpenFiles(1);
    Run({[&] {
        Click(1115);
        // Typed in minutes, the unit in force here, so the pod's record is expected to hold 4 x 60
        // = 240 seconds.
        Type(Dialog::kRecordEdit, u"4");
        Pick(Dialog::kHwTypeCombo, u"Samplix and TR Recurra Pod");
        // The type changes as soon as it is picked, not at OK, which is why Cancel has to undo it.
        EXPECT_EQ(engine->mHwType, kHwTypeTRPod);
        EXPECT_TRUE(Shown(Dialog::kForceEndBox));
        // The plain record's body, rows included, went into the pod's before its pane came.
        EXPECT_EQ(Record(kHwTypeTRPod).mRecordTime.mSeconds, 240.0);
        EXPECT_TRUE(Record(kHwTypeTRPod).mFiles[0].mSelected);
        EXPECT_TRUE(Checked(1115));
        // Looked up in the new sub-pane itself, not through Item, to show that the control belongs
        // to the pane.
        EXPECT_TRUE(IsWindowVisible(GetDlgItem(engine->mProxy->mSubpane->GetHandle(), 1116))); // its transmitter
        return IDCANCEL;
    }});
    // Cancel brings the plain type back.
    EXPECT_EQ(engine->mHwType, kHwTypeNone);
}

TEST_F(SettingsDialogTest, TheLiveCheckMarksWhatCannotRunAndOkIsRefusedUntilItCan)
{
    OpenFiles(2);
    Run({[&] {
             Pick(Dialog::kRecordUnits, u"s");
             Pick(Dialog::kEveryUnits, u"s");
             Type(Dialog::kEveryEdit, u"3600");
             Click(1115);
             Click(1117);
             // Two files of 1800 s fill the 3600 s exactly. The limit itself is allowed, and
             // MaxRecordSeconds gives the same figure, 3600 / 2.
             Type(Dialog::kRecordEdit, u"1800");
             EXPECT_EQ(MarkerText(Dialog::kEveryMarker), "");
             EXPECT_TRUE(Enabled(Dialog::kSaveButton));
             EXPECT_EQ(dialog->MaxRecordSeconds(), 1800.0);
             // 2 x 1900 = 3800, which is more than 3600 and is the minimum the marker names.
             Type(Dialog::kRecordEdit, u"1900");
             EXPECT_EQ(MarkerText(Dialog::kEveryMarker),
                       "Invalid Time Setting | The \"Every\" time is too short for the\nselected Kymorex data "
                       "files.\nYour \"Every\" time must be at least 3800 s.");
             EXPECT_FALSE(Enabled(Dialog::kSaveButton));
             // This OK is refused, so the dialog stays open and the next step runs on the same
             // controls.
             return IDOK;
         },
         [&] {
             EXPECT_EQ(refusals, 1);
             // A window too short for the recording, once the every time is right.
             Type(Dialog::kRecordEdit, u"1800");
             Click(Dialog::kFromBox);
             SetTime(Dialog::kFromPicker, 9, 0);
             // A window of 1800 s, which the recording of 1800 s just fits.
             SetTime(Dialog::kToPicker, 9, 30);
             EXPECT_EQ(MarkerText(Dialog::kRecordMarker), "");
             // One minute more than the window holds. The every time is raised as well, since 2 x
             // 1860 = 3720 would not fit in 3600 and would bring up the other marker.
             Type(Dialog::kRecordEdit, u"1860");
             Type(Dialog::kEveryEdit, u"7200");
             EXPECT_EQ(MarkerText(Dialog::kRecordMarker), "Recording Time Too Long | The recording time is too long "
                                                           "for the\ncurrent schedule start and end times.");
             return IDOK;
         },
         [&] {
             EXPECT_EQ(refusals, 2);
             // Back to a length that fits the window, so that the days are the one thing left to
             // refuse.
             Type(Dialog::kRecordEdit, u"1800");
             // Days out of range refuse OK only while For is chosen.
             Click(Dialog::kForDaysRadio);
             Type(Dialog::kDaysEdit, u"31");
             EXPECT_EQ(MarkerText(Dialog::kDaysMarker),
                       "Invalid Number of Days | Number of days must be in the range 1 to 30.");
             return IDOK;
         },
         [&] {
             EXPECT_EQ(refusals, 3);
             // The 31 stays in its edit, but it no longer counts once every day is chosen.
             Click(Dialog::kEveryDayRadio);
             EXPECT_EQ(MarkerText(Dialog::kDaysMarker), "");
             return IDOK;
         }});
    // Still three, so the last OK was accepted, and the values below are the ones it stored.
    EXPECT_EQ(refusals, 3);
    EXPECT_EQ(Record().mRecordTime.mSeconds, 1800.0);
    EXPECT_TRUE(Record().mEveryDay);
}

TEST_F(SettingsDialogTest, ThePodWantsThirtySecondsToWakeEachTransmitter)
{
    OpenFiles(2);
    // The pod's proxy is installed together with the type, so the dialog opens with the pane that
    // holds the transmitters.
    engine->InstallTRSchedPodProxy();
    engine->mHwType = kHwTypeTRPod;
    Run({[&] {
        Pick(Dialog::kRecordUnits, u"s");
        Pick(Dialog::kEveryUnits, u"s");
        Click(1115);
        Click(1117);
        Type(Dialog::kRecordEdit, u"300");
        // Enough for two recordings of 300 s alone, but each file also needs 30 s to wake its
        // transmitter: 2 x (300 + 30) = 660.
        Type(Dialog::kEveryEdit, u"600");
        EXPECT_EQ(MarkerText(Dialog::kEveryMarker), "Invalid Time Setting | The wake up time for each Tx takes about "
                                                    "30 s.\nYour \"Every\" time must be at least 660 s.");
        Type(Dialog::kEveryEdit, u"660");
        EXPECT_EQ(MarkerText(Dialog::kEveryMarker), "");
        Click(Dialog::kForceEndBox);
        // With the end time forced, the recording has to be longer than the 30 s of waking, so 30
        // is refused and 31 is the least.
        Type(Dialog::kRecordEdit, u"30");
        EXPECT_EQ(MarkerText(Dialog::kRecordMarker), "Recording Time Too Short | The wake up time for each Tx takes "
                                                     "about 30 s.\nYour recording time must be at least 31 s.");
        // 1118 is the second row's transmitter. Tx 5 is stored as 4, counted from zero, and it
        // stays after Cancel as the rows do.
        Pick(1118, u"Tx 5");
        return IDCANCEL;
    }});
    // The rows' transmitters are the pane's, stored with the rows.
    EXPECT_EQ(Record(kHwTypeTRPod).mFiles[1].mTxNumber, 4);
}

// The same fixture under a locale with a 24-hour clock.
class SettingsDialog24HourTest : public SettingsDialogTest {
protected:
    void SetUp() override
    {
        // Comes before the base SetUp, so the engine and the dialog are made under this locale.
        // LocaleInfo is reset after the profile is set, to take up the new one.
        SetUserLocaleProfile(CommaProfile());
        LocaleInfo::ResetForTesting();
        SettingsDialogTest::SetUp();
    }
    void TearDown() override
    {
        // The engine and dialog go first, while their locale still holds. The reset of LocaleInfo
        // comes last, so later tests start from the user's own profile.
        SettingsDialogTest::TearDown();
        ResetUserLocaleProfile();
        LocaleInfo::ResetForTesting();
    }
};

TEST_F(SettingsDialog24HourTest, ThePickersShowTheTwentyFourHourClockAndTheDialogDrawsAsKept)
{
    OpenFiles(2);
    Record().mFromOn = true;
    Record().mFromTime = VYR::LocalTime(9 * 3600.0, 3600);
    // Later on the same day as From, so the next-day label stays hidden.
    Record().mToTime = VYR::LocalTime(17 * 3600.0, 3600);
    Record().mFiles[0].mSelected = true;
    Run({[&] {
        EXPECT_EQ(Text(Dialog::kFromPicker), u"09:00");
        EXPECT_EQ(Text(Dialog::kToPicker), u"17:00");
        EXPECT_FALSE(Shown(Dialog::kNextDayLabel));
        // Lets events that are already due run first, so the picture is compared with the dialog
        // in its settled state.
        EventQueue::RunDue();
        EXPECT_TRUE(DrawsAsPicture(window, "settings-dialog"));
        return IDOK;
    }});
    // The times follow the 24-hour clock, while 5 mins and 1 hour are the engine's starting
    // values, which this step leaves alone.
    EXPECT_EQ(Record().mSummary, u"Record 5 mins every 1 hour from 09:00 to 17:00");
}

} // namespace
