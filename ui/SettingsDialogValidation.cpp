// The settings dialog's checks: the live one with its markers, the final one before OK and
// Save, and the small handlers of the schedule's controls.
#include "base/OFormatStringStream.h"
#include "controls/DialogSettingsWarningDlg.h"
#include "controls/ErrorProvider.h"
#include "controls/IntEdit.h"
#include "controls/StringEdit.h"
#include "controls/TBmpTxtButton.h"
#include "controls/TimeUnitsCtrl.h"
#include "controls/TwoStateCheckBox.h"
#include "hostclient/ModuleString.h"
#include "platform/owl/DateTimePicker.h"
#include "platform/owl/RadioButton.h"
#include "platform/owl/Static.h"
#include "platform/owl/UpDown.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/SettingsDialog.h"

namespace KymoRecurra {

namespace {

using VYRControls::ErrorProvider;

constexpr UINT kTooShortTitleId = 192;
constexpr UINT kWakeUpId = 193;
constexpr UINT kRecordAtLeastId = 212;
constexpr UINT kInvalidTimeTitleId = 211;
constexpr UINT kEveryTooShortId = 227;
constexpr UINT kEveryAtLeastId = 213;
constexpr UINT kTooLongTitleId = 145;
constexpr UINT kTooLongId = 156;
constexpr UINT kNotWholeTitleId = 235;
constexpr UINT kNotWholeId = 221;
constexpr UINT kDaysTitleId = 139;
constexpr UINT kDaysId = 140;
constexpr UINT kAutosaveTitleId = 207;
constexpr UINT kAutosaveId = 208;
constexpr UINT kGlpId = 175;
constexpr UINT kGlpCaptionId = 174;
// The wake-up rule wants more than 30 s and times must be whole seconds, so 31 is the least value
// the message can ask for.
constexpr int kShortestWakeUpRecording = 31;
constexpr int kFewestDays = 1;
constexpr int kMostDays = 30;

// The resource string is the format, and the value fills its placeholder.
template <class Value> VYR::String Formatted(UINT id, const Value& value)
{
    VYR::OFormatStringStream stream(ModuleString(id));
    stream << value;
    return stream.str();
}

VYR::String Joined(const VYR::String& first, const VYR::String& second)
{
    VYR::String text = first;
    text.Append(second.c_str());
    return text;
}

void Show(ErrorProvider& marker, const VYR::String& title, const VYR::String& content)
{
    marker.mTitle = title;
    marker.mContent = content;
    marker.ShowWindow(SW_SHOW);
}

// Title and content are emptied as well as hidden, so a marker that shows again never carries an
// older finding.
void Clear(ErrorProvider& marker)
{
    marker.mTitle = VYR::String();
    marker.mContent = VYR::String();
    marker.ShowWindow(SW_HIDE);
}

void EnableControl(HWND control, bool enabled)
{
    if (control != nullptr)
        EnableWindow(control, enabled ? TRUE : FALSE);
}

} // namespace

// The times come from mRecordValue and mEveryValue, not from the controls, so a caller must read
// the controls into them first. The window's length is filled in even while From is off, because
// the rules look at it only with fromOn set.
SettingsRules::Schedule SettingsDialog::RuleSchedule()
{
    SettingsRules::Schedule schedule;
    schedule.recordSeconds = mRecordValue.mSeconds;
    schedule.everySeconds = mEveryValue.mSeconds;
    schedule.selected = SelectedRows();
    schedule.pod = mHwType != nullptr && *mHwType == kHwTypeTRPod;
    schedule.forceEndTime = mForceEndBox->IsChecked();
    schedule.fromOn = mFromBox->IsChecked();
    const PickedWindow window = WindowPicked();
    schedule.windowMinutes =
        SettingsRules::WindowMinutes(window.fromHour, window.fromMinute, window.toHour, window.toMinute);
    return schedule;
}

// Reads the controls, lets the pane store its rows, then runs the rules once and spreads the
// result over the markers, the next-day label and the Save button. The order matters: RuleSchedule
// counts the selected rows and uses the stored times, so both must be current before it is called.
void SettingsDialog::Revalidate()
{
    if (GetHandle() == nullptr)
        return;
    mRecordValue = mRecordTimeCtrl->GetValue();
    mEveryValue = mEveryTimeCtrl->GetValue();
    // The pane stores its rows and refreshes its own markers; its answer counts only at OK.
    if (owl::TDialog* pane = Subpane())
        pane->CanClose();

    const SettingsRules::Schedule schedule = RuleSchedule();
    mEverySeconds = schedule.everySeconds;
    mMaxRecordSeconds = SettingsRules::LongestRecording(schedule.everySeconds, schedule.selected);
    mRecordSeconds = schedule.recordSeconds;

    const PickedWindow window = WindowPicked();
    if (HWND nextDay = GetDlgItem(kNextDayLabel))
        ::ShowWindow(nextDay,
                     SettingsRules::EndsNextDay(window.fromHour, window.fromMinute, window.toHour, window.toMinute)
                         ? SW_SHOW
                         : SW_HIDE);

    // Both markers start hidden, so a kNone result needs no work below and a finding that no
    // longer holds disappears.
    Clear(*mRecordMarker);
    Clear(*mEveryMarker);
    const SettingsRules::Findings found = SettingsRules::Check(schedule);
    switch (found.record) {
    case SettingsRules::RecordMarker::kNone:
        break;
    case SettingsRules::RecordMarker::kTooShortForWakeUp:
        Show(*mRecordMarker, ModuleString(kTooShortTitleId),
             Joined(ModuleString(kWakeUpId), Formatted(kRecordAtLeastId, kShortestWakeUpRecording)));
        break;
    case SettingsRules::RecordMarker::kTooLongForWindow:
        Show(*mRecordMarker, ModuleString(kTooLongTitleId), ModuleString(kTooLongId));
        break;
    case SettingsRules::RecordMarker::kNotWhole:
        Show(*mRecordMarker, ModuleString(kNotWholeTitleId), ModuleString(kNotWholeId));
        break;
    }
    switch (found.every) {
    case SettingsRules::EveryMarker::kNone:
        break;
    case SettingsRules::EveryMarker::kTooShort:
        // The number shown is what the period must hold. Two files of 60 s need 120 s, or with the
        // pod 2 * (60 + 30) = 180 s, and then the text is the wake-up one.
        Show(*mEveryMarker, ModuleString(kInvalidTimeTitleId),
             Joined(ModuleString(schedule.pod ? kWakeUpId : kEveryTooShortId),
                    Formatted(kEveryAtLeastId, found.neededEvery)));
        break;
    case SettingsRules::EveryMarker::kNotWhole:
        Show(*mEveryMarker, ModuleString(kNotWholeTitleId), ModuleString(kNotWholeId));
        break;
    }
    mSaveButton->EnableWindow(found.saveAllowed);
    // The autosave marker depends on the current record's files, so it is checked again with each
    // pass that gets this far and not only on a click.
    EvAutosaveClicked();
}

// The result is false whatever the user does in the warning, so a check can return this call
// directly as its own refusal.
bool SettingsDialog::Refuse()
{
    VYRControls::DialogSettingsWarningDlg warning(this);
    warning.Execute();
    return false;
}

// Runs on a click and at the end of Revalidate. The blocked flag and the marker are reset before
// the box is looked at, so an unchecked box leaves neither behind.
void SettingsDialog::EvAutosaveClicked()
{
    if (mEngine == nullptr || GetHandle() == nullptr)
        return;
    mAutosaveBlocked = false;
    // Save takes its path from the field until it has a file dialog: the field stays enabled.
    mSavePathEdit->EnableWindow(true);
    Clear(*mAutosaveMarker);
    if (!mAutosaveBox->IsChecked())
        return;
    if (!mEngine->NoGlpOrSignedFiles()) {
        // The box is unchecked before the message appears. The message box keeps dispatching
        // messages, and a Revalidate that runs meanwhile then stops at the unchecked box instead
        // of opening a second message.
        mAutosaveBox->Uncheck();
        mEngine->mAutosave = false;
        const VYR::String text = ModuleString(kGlpId);
        const VYR::String caption = ModuleString(kGlpCaptionId);
        MessageBoxW(GetHandle(), text.c_str(), caption.c_str(), MB_OK | MB_ICONERROR);
        return;
    }
    // OK sets it from the box.
    mEngine->mAutosave = false;
    const SchedSettingsEntry* record = CurrentRecord();
    // Without a current record there are no files to ask about, and autosave is not blocked.
    mAutosaveBlocked = record != nullptr && !mEngine->AllFilesSaved(record->mFiles);
    if (mAutosaveBlocked)
        Show(*mAutosaveMarker, ModuleString(kAutosaveTitleId), ModuleString(kAutosaveId));
}

// One box governs both ends of the window. The rules run again because the window limits the
// recording time only while the box is checked.
void SettingsDialog::EvFromClicked()
{
    const bool on = mFromBox->IsChecked();
    mFromPicker->EnableWindow(on);
    mToPicker->EnableWindow(on);
    EnableControl(GetDlgItem(kTodayLabel), on);
    EnableControl(GetDlgItem(kNextDayLabel), on);
    Revalidate();
}

void SettingsDialog::EvRecordTimeChange()
{
    if (!mSetUp)
        return;
    // The limits tie the two times together, so a change of either one takes the same path.
    EvEveryTimeChange();
}

void SettingsDialog::EvEveryTimeChange()
{
    mRecordValue = mRecordTimeCtrl->GetValue();
    mEveryValue = mEveryTimeCtrl->GetValue();
    // Each control shows or clears its own message.
    const bool recordValid = mRecordTimeCtrl->Validate().ok;
    // Both results are taken before they are combined. Calling Validate inside the && would skip
    // the second control when the first is invalid, and its message would go stale.
    const bool everyValid = mEveryTimeCtrl->Validate().ok;
    if (recordValid && everyValid)
        Revalidate();
}

// The two radio buttons are set by hand here and in EvForDaysClicked, which keeps exactly one of
// them checked. The number of days no longer counts, so its marker goes even if the field holds an
// invalid value.
void SettingsDialog::EvEveryDayClicked()
{
    mEveryDayRadio->Check();
    mForDaysRadio->Uncheck();
    mDaysEdit->EnableWindow(false);
    mDaysUpDown->EnableWindow(false);
    mDayLabel->EnableWindow(false);
    EnableControl(GetDlgItem(kDaysLabel), false);
    Clear(*mDaysMarker);
}

void SettingsDialog::EvForDaysClicked()
{
    mEveryDayRadio->Uncheck();
    mForDaysRadio->Check();
    mDaysEdit->EnableWindow(true);
    mDaysUpDown->EnableWindow(true);
    mDayLabel->EnableWindow(true);
    EnableControl(GetDlgItem(kDaysLabel), true);
    // The field may still hold an invalid number from before it was disabled, so its marker has to
    // come back now.
    ValidateDays();
}

// A valid number picks the label beside the field: 1 shows mDayLabel, 2 or more shows kDaysLabel.
// An invalid one leaves the labels as they were and shows the marker with the permitted range.
void SettingsDialog::ValidateDays()
{
    if (!mSetUp)
        return;
    Clear(*mDaysMarker);
    if (mDaysEdit->IsValid(false)) {
        const std::int32_t days = SettingsDialogStore::DaysFromText(mDaysEdit->GetText());
        mDayLabel->ShowWindow(days == 1 ? SW_SHOW : SW_HIDE);
        if (HWND label = GetDlgItem(kDaysLabel))
            ::ShowWindow(label, days > 1 ? SW_SHOW : SW_HIDE);
        return;
    }
    VYR::OFormatStringStream content(ModuleString(kDaysId));
    // The placeholders are filled in this order, the lower limit first.
    content << kFewestDays << kMostDays;
    Show(*mDaysMarker, ModuleString(kDaysTitleId), content.str());
}

void SettingsDialog::EvDaysDeltaPos()
{
    if (!mSetUp || mBusy)
        return;
    // A notification that arrives while ValidateDays runs is dropped by the test above, so the
    // handler does not nest.
    mBusy = true;
    ValidateDays();
    mBusy = false;
}

} // namespace KymoRecurra
