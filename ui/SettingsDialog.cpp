/*
 * Runs the settings dialog over a list of records in which the hardware type's number picks the
 * current one. SetUpControls fills the controls, later edits arrive through the notification
 * table, and StoreControls gathers controls and members into the current record, whose body is
 * then copied to the other types. A change of type stores first, replaces the engine's proxy and
 * its sub-pane, and loads the new current record. The sub-pane belongs to that proxy rather than
 * to the dialog, so the dialog deletes it both when it is made and when it goes. Cancel puts back
 * the records copied during set-up, apart from their file rows.
 */
#include "ui/SettingsDialog.h"

#include "controls/ErrorProvider.h"
#include "controls/IntEdit.h"
#include "controls/STimeEdit.h"
#include "controls/StringEdit.h"
#include "controls/TBmpTxtButton.h"
#include "controls/TimeUnitsCtrl.h"
#include "controls/TwoStateCheckBox.h"
#include "controls/TypedComboBox.h"
#include "controls/VYRRangeValidator.h"
#include "base/LocaleInfo.h"
#include "base/StringOut.h"
#include "hardware/HwTypeProxyBase.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "host/api/IKymoDocumentFile.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/ModuleString.h"
#include "hostclient/WindowPlacement.h"
#include "platform/com/ComPtr.h"
#include "platform/owl/DateTimePicker.h"
#include "platform/owl/RadioButton.h"
#include "platform/owl/Static.h"
#include "platform/owl/UpDown.h"
#include "platform/win32/DateTimePicker.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"

#include <cmath>
#include <memory>
#include <string>

namespace KymoRecurra {

namespace {

using VYRControls::ErrorProvider;
using VYRControls::TBmpTxtButton;
using VYRTimeUnitCtrl::STimeEdit;
using VYRTimeUnitCtrl::TimeUnitsCtrl;

constexpr UINT kNotSupportedCaptionId = 116;
constexpr UINT kHelpGlyph = 202;
constexpr UINT kHelpTipId = 238;
constexpr UINT kCloneAllTipId = 239;
constexpr UINT kLoadTipId = 240;
constexpr UINT kSaveTipId = 241;
constexpr std::int32_t kTooltipMs = 10000;
constexpr int kFewestDays = 1;
constexpr int kMostDays = 30;
constexpr int kPickerTextLimit = 255;
constexpr char kHelpTopic[] = "Sched_Setup";
constexpr char kHelpFile[] = "RecurraHelp";

// Sets a flag for a scope when it was clear, and clears it again at the end.
class ReentrancyGuard {
public:
    // Whether the flag was clear is noted before it is set. A guard nested in another finds it set
    // and leaves it so, and the outer one clears it.
    explicit ReentrancyGuard(bool& flag) : mFlag(flag), mSet(!flag) { mFlag = true; }
    ReentrancyGuard(const ReentrancyGuard&) = delete;
    ReentrancyGuard& operator=(const ReentrancyGuard&) = delete;
    ~ReentrancyGuard()
    {
        if (mSet)
            mFlag = false;
    }

private:
    bool& mFlag;
    bool mSet;
};

// Accepts null because a label looked up by GetDlgItem may not exist in the dialog.
void ShowControl(HWND control, bool shown)
{
    if (control != nullptr)
        ShowWindow(control, shown ? SW_SHOW : SW_HIDE);
}

// A child's rectangle in its parent's client coordinates.
RECT ClientRectOf(HWND child)
{
    RECT rect{};
    GetWindowRect(child, &rect);
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(GetParent(child), &corners[0]);
    ScreenToClient(GetParent(child), &corners[1]);
    // The last two values are the right and bottom edges, not a width and height; a caller that
    // needs a size must subtract.
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

std::u16string Lower(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& c : lower) {
        // Only A to Z change; accented and other letters stay as they are.
        if (c >= u'A' && c <= u'Z')
            c = static_cast<char16_t>(c - u'A' + u'a');
    }
    return lower;
}

} // namespace

SettingsDialog::SettingsDialog(HWND parent, int resourceId, KymoSchedGlobal* engine,
                               std::vector<SchedSettingsEntry>* entries, bool* showPanel, std::int32_t* hwType,
                               HINSTANCE /*module*/)
    : VYR::DialogBase(parent, owl::TResId(resourceId)), mEngine(engine), mEntries(entries), mShowPanel(showPanel),
      mHwType(hwType), mOriginalHwType(hwType != nullptr ? *hwType : kHwTypeNone)
{
    // Must come before the time controls are made, since their constructors are handed these two
    // values.
    if (SchedSettingsEntry* record = CurrentRecord()) {
        mRecordValue = record->mRecordTime;
        mEveryValue = record->mEveryTime;
    }
    if (mEntries != nullptr)
        mEntriesBackup = *mEntries;

    mHwTypeCombo = new VYRControls::TypedComboBox<TSchedHwType>(this, kHwTypeCombo, 255);
    mAutosaveMarker = new ErrorProvider(this, kAutosaveMarker);
    mAutosaveBox = new TwoStateCheckBox(this, kAutosaveBox);
    mSavePathEdit = new StringEdit(this);
    mCommentsBox = new TwoStateCheckBox(this, kCommentsBox);
    mShowPanelBox = new TwoStateCheckBox(this, kShowPanelBox);
    mForceEndBox = new TwoStateCheckBox(this, kForceEndBox);
    mSingleDocBox = new TwoStateCheckBox(this, kSingleDocBox);
    mRecordMarker = new ErrorProvider(this, kRecordMarker);
    mEveryMarker = new ErrorProvider(this, kEveryMarker);
    // Each edit before its unit combo, which owns it.
    auto recordEdit = std::make_unique<STimeEdit>(this, kRecordEdit, std::make_unique<ErrorProvider>(this, kRecordEditMarker));
    // Set while the pointer still holds the edit: it is moved into the unit control in the next
    // statement.
    recordEdit->mWholeSeconds = true;
    mRecordTimeCtrl =
        new TimeUnitsCtrl(this, kRecordUnits, std::move(recordEdit), mRecordValue, kShortestTime, kLongestTime);
    auto everyEdit = std::make_unique<STimeEdit>(this, kEveryEdit, std::make_unique<ErrorProvider>(this, kEveryEditMarker));
    everyEdit->mWholeSeconds = true;
    mEveryTimeCtrl = new TimeUnitsCtrl(this, kEveryUnits, std::move(everyEdit), mEveryValue, kShortestTime, kLongestTime);
    mFromBox = new TwoStateCheckBox(this, kFromBox);
    mFromPicker = new owl::TDateTimePicker(this, kFromPicker);
    mToPicker = new owl::TDateTimePicker(this, kToPicker);
    mForDaysRadio = new owl::TRadioButton(this, kForDaysRadio);
    // Made before the up-down control, which takes it as the edit to count in.
    mDaysEdit = new IntEdit(this, kDaysEdit);
    mDaysUpDown = new owl::TUpDown(this, kDaysUpDown, mDaysEdit);
    mDayLabel = new owl::TStatic(this, kDayLabel);
    mDaysMarker = new ErrorProvider(this, kDaysMarker);
    mEveryDayRadio = new owl::TRadioButton(this, kEveryDayRadio);
    mSubpanePlaceholder = new owl::TStatic(this, kSubpanePlaceholder);
    // The buttons start without a tooltip; SetUpControls gives them their texts and how long these
    // stay.
    const VYR::String noTooltip;
    mHelpButton = new TBmpTxtButton(this, kHelpButton, 0, 0, 0, noTooltip);
    mCloneAllButton = new TBmpTxtButton(this, kCloneAllButton, 0, 0, 0, noTooltip);
    mLoadButton = new TBmpTxtButton(this, kLoadButton, 0, 0, 0, noTooltip);
    mSaveButton = new TBmpTxtButton(this, kSaveButton, 0, 0, 0, noTooltip);

    // A sub-pane left from an earlier dialog has no window to live in.
    DeleteSubpane();
}

SettingsDialog::~SettingsDialog()
{
    // The proxy can outlive this dialog, and its pane holds a pointer back to it, so the pane goes
    // first.
    DeleteSubpane();
    if (GetHandle() != nullptr && ::IsWindow(GetHandle()))
        Destroy(IDCANCEL);
}

// Null without a list or a type, for a negative type and for one past the end: with three entries,
// 0 to 2 have a record and 3 has none. The sign is tested before the cast, which would turn -1
// into a huge index. The pointer follows the type at the time of the call, so it must be fetched
// again after a change of type.
SchedSettingsEntry* SettingsDialog::CurrentRecord()
{
    if (mEntries == nullptr || mHwType == nullptr || *mHwType < 0 ||
        static_cast<std::size_t>(*mHwType) >= mEntries->size())
        return nullptr;
    return &(*mEntries)[static_cast<std::size_t>(*mHwType)];
}

int SettingsDialog::SelectedRows()
{
    const SchedSettingsEntry* record = CurrentRecord();
    return record != nullptr ? SettingsDialogStore::SelectedRowCount(*record) : 0;
}

// A borrowed pointer: the proxy owns the pane, and it is gone after DeleteSubpane or with the
// proxy.
owl::TDialog* SettingsDialog::Subpane() const
{
    if (mEngine == nullptr || mEngine->mProxy == nullptr)
        return nullptr;
    return mEngine->mProxy->mSubpane.get();
}

// Does nothing when there is no pane, so it can be called repeatedly.
void SettingsDialog::DeleteSubpane()
{
    if (mEngine != nullptr && mEngine->mProxy != nullptr)
        mEngine->mProxy->mSubpane.reset();
}

bool SettingsDialog::EvInitDialog(HWND focus)
{
    VYR::DialogBase::EvInitDialog(focus);
    // False tells Windows not to set the default keyboard focus itself.
    return false;
}

void SettingsDialog::SetupWindow()
{
    // The base class goes first, because the controls need their windows before they can be
    // filled.
    VYR::DialogBase::SetupWindow();
    SetUpControls();
}

void SettingsDialog::SetUpControls()
{
    // Filling controls can itself raise change notifications, so mBusy stays set until this method
    // returns, by the early return too.
    ReentrancyGuard busy(mBusy);
    SchedSettingsEntry* record = CurrentRecord();
    if (record == nullptr || mEngine == nullptr)
        return;

    // Emptied first, so that running the set-up again does not list the types twice.
    mHwTypeCombo->ClearList();
    mHwTypeCombo->AddItem(u"Samplix", kHwTypeNone);
    mHwTypeCombo->AddItem(u"Samplix and TR Recurra Pod", kHwTypeTRPod);
    // The stimulator is not offered: with it current, nothing is selected.
    mHwTypeCombo->Select(static_cast<TSchedHwType>(*mHwType));

    const LocaleInfo& locale = LocaleInfo::Get();
    // With ":" as the separator this gives "HH:mm" for a 24-hour locale and "hh:mm tt" otherwise.
    std::u16string format = locale.m24Hour ? u"HH" : u"hh";
    format += std::u16string(locale.mTimeSeparator);
    format += u"mm";
    if (!locale.m24Hour)
        format += u" tt";
    mFromPicker->SetFormat(format.c_str());
    mToPicker->SetFormat(format.c_str());

    mAutosaveBox->SetCheck(record->mAutosave ? BST_CHECKED : BST_UNCHECKED);
    mShowPanelBox->SetCheck(mShowPanel != nullptr && *mShowPanel ? BST_CHECKED : BST_UNCHECKED);

    // Must precede EvHwTypeChange. No pane exists when the dialog first opens, so that handler
    // runs in full even for an unchanged type and stores the controls into the record; controls
    // not yet filled would overwrite the record's values.
    LoadControls(*record);
    Revalidate();
    EvHwTypeChange();

    // The same limits of 1 and 30 go to the validator, for typed numbers, and to the arrows below.
    mDaysEdit->SetValidator(new VYRControls::VYRRangeValidator(kFewestDays, kMostDays));
    mDaysUpDown->SetRange(kFewestDays, kMostDays);
    // Comes after the checks above, so these two markers start hidden whatever those checks
    // showed.
    for (ErrorProvider* marker : {mDaysMarker, mAutosaveMarker}) {
        marker->mTitle = VYR::String();
        marker->mContent = VYR::String();
        marker->ShowWindow(SW_HIDE);
    }

    // Copied again after EvHwTypeChange, which stores the controls into the record. CmCancel
    // returns to this copy and type, not to those the constructor saw.
    mEntriesBackup = *mEntries;
    mOriginalHwType = *mHwType;

    // Loading would replace the schedule while it is being sampled, so both file buttons are
    // disabled for as long as the dialog stays open.
    if (mEngine->IsSampling()) {
        mLoadButton->EnableWindow(false);
        mSaveButton->EnableWindow(false);
    }

    mHelpButton->SetGlyphResource(kHelpGlyph);
    const std::pair<TBmpTxtButton*, UINT> tips[] = {
        {mHelpButton, kHelpTipId}, {mCloneAllButton, kCloneAllTipId}, {mLoadButton, kLoadTipId}, {mSaveButton, kSaveTipId}};
    for (const auto& [button, tip] : tips) {
        button->mTooltipDurationMs = kTooltipMs;
        button->SetTooltipText(ModuleString(tip));
    }

    // Uses the placement that CleanupWindow left in the engine when the dialog was last closed.
    PlaceWindow(mEngine->mDialogPlacement, GetHandle());

    // "days" takes the place of "day"; at most one of them shows.
    if (HWND days = GetDlgItem(kDaysLabel)) {
        const RECT place = ClientRectOf(mDayLabel->GetHandle());
        ::SetWindowPos(days, nullptr, place.left, place.top, place.right - place.left, place.bottom - place.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    }

    // Hidden, yet its state is still read by CheckAndApply.
    mShowPanelBox->ShowWindow(SW_HIDE);
    mSetUp = true;
}

// Takes hours and minutes only, so the picker's seconds never reach a record.
void SettingsDialog::PickerTime(const owl::TDateTimePicker& picker, int& hour, int& minute) const
{
    const SYSTEMTIME time = picker.GetTime();
    hour = time.wHour;
    minute = time.wMinute;
}

SettingsDialog::PickedWindow SettingsDialog::WindowPicked() const
{
    PickedWindow window;
    PickerTime(*mFromPicker, window.fromHour, window.fromMinute);
    PickerTime(*mToPicker, window.toHour, window.toMinute);
    return window;
}

void SettingsDialog::ShowPickerTime(owl::TDateTimePicker& picker, double seconds)
{
    // Infinity and not a number become midnight. The remainder keeps huge values within what a
    // long long can hold, since converting a larger double is undefined.
    const double whole = std::isfinite(seconds) ? std::floor(seconds) : 0.0;
    const long long total = static_cast<long long>(std::fmod(whole, 1e15));
    // A fixed date: only the time of day counts, without the UTC offset.
    SYSTEMTIME time{};
    time.wYear = 2000;
    time.wMonth = 1;
    time.wDay = 1;
    time.wDayOfWeek = 6;
    // The remainder is taken twice because C++ gives a negative one for a negative number, which
    // would wrap in a WORD. 90000 seconds show as 01:00, and -3600 gives hour -1, then 23, so
    // 23:00.
    time.wHour = static_cast<WORD>(((total / 3600) % 24 + 24) % 24);
    time.wMinute = static_cast<WORD>(((total / 60) % 60 + 60) % 60);
    picker.SetTime(time);
}

// Fills the controls from a record and runs the click handlers itself, so that what depends on a
// check box or radio button follows. The seconds are also kept in members, which StoreControls
// reads later.
void SettingsDialog::LoadControls(const SchedSettings& record)
{
    mAutosaveBox->SetCheck(record.mAutosave ? BST_CHECKED : BST_UNCHECKED);
    mCommentsBox->SetCheck(record.mAddComments ? BST_CHECKED : BST_UNCHECKED);
    mForceEndBox->SetCheck(record.mForceEndTime ? BST_CHECKED : BST_UNCHECKED);
    mFromBox->SetCheck(record.mFromOn ? BST_CHECKED : BST_UNCHECKED);

    // Fractions of a second stored in a record are dropped here.
    mRecordSeconds = std::floor(record.mRecordTime.mSeconds);
    mRecordValue = TimeUnitsValue(mRecordSeconds, record.mRecordTime.mUnit, record.mRecordTime.mStatus,
                                  record.mRecordTime.mText);
    mRecordTimeCtrl->SetValue(mRecordValue);
    mEverySeconds = std::floor(record.mEveryTime.mSeconds);
    mEveryValue =
        TimeUnitsValue(mEverySeconds, record.mEveryTime.mUnit, record.mEveryTime.mStatus, record.mEveryTime.mText);
    mEveryTimeCtrl->SetValue(mEveryValue);

    // Checking a button from code raises no click notification, so the handler is called directly.
    EvFromClicked();
    ShowPickerTime(*mFromPicker, record.mFromTime.mSeconds);
    ShowPickerTime(*mToPicker, record.mToTime.mSeconds);

    mEveryDayRadio->SetCheck(record.mEveryDay ? BST_CHECKED : BST_UNCHECKED);
    // The two radio buttons are set as opposites of one flag, so exactly one is on.
    mForDaysRadio->SetCheck(record.mEveryDay ? BST_UNCHECKED : BST_CHECKED);
    const std::string days = std::to_string(record.mForDays);
    // Digits and the minus sign are ASCII, so widening them one by one gives correct UTF-16.
    mDaysEdit->SetText(std::u16string(days.begin(), days.end()).c_str());
    // 1 shows "day", 2 and more show "days", and 0 shows neither.
    mDayLabel->ShowWindow(record.mForDays == 1 ? SW_SHOW : SW_HIDE);
    ShowControl(GetDlgItem(kDaysLabel), record.mForDays > 1);
    if (record.mEveryDay)
        EvEveryDayClicked();
    else
        EvForDaysClicked();

    // Never shown, but StoreControls reads the box back, so the record's value has to be put into
    // it here.
    mSingleDocBox->SetCheck(record.mSingleDocRecording ? BST_CHECKED : BST_UNCHECKED);
    mSingleDocBox->ShowWindow(SW_HIDE);
}

// Only collects what the dialog holds; SettingsDialogStore puts it into the record. `selected` is
// the number of selected rows, which the callers count in the current record beforehand.
void SettingsDialog::StoreControls(SchedSettings& record, int selected)
{
    SettingsControlValues values;
    // The two times come from the members rather than the controls, so the change handlers must
    // have kept these up to date.
    values.record = mRecordValue;
    values.every = mEveryValue;
    values.recordSeconds = mRecordSeconds;
    values.everySeconds = mEverySeconds;
    values.fromOn = mFromBox->IsChecked();
    PickerTime(*mFromPicker, values.fromHour, values.fromMinute);
    PickerTime(*mToPicker, values.toHour, values.toMinute);
    // The picker's shown text goes along with its hour and minute, cut to 255 characters.
    values.fromText = VYR::String(mFromPicker->GetText().substr(0, kPickerTextLimit).c_str());
    values.toText = VYR::String(mToPicker->GetText().substr(0, kPickerTextLimit).c_str());
    values.everyDay = mEveryDayRadio->IsChecked();
    values.daysText = VYR::String(mDaysEdit->GetText().c_str());
    values.autosave = mAutosaveBox->IsChecked();
    values.addComments = mCommentsBox->IsChecked();
    values.forceEndTime = mForceEndBox->IsChecked();
    values.singleDocRecording = mSingleDocBox->IsChecked();
    SettingsDialogStore::StoreControls(record, values, selected);
}

// Replaces the engine's proxy to match `type`. It compares with the current type, so callers must
// change *mHwType afterwards: set first, the two would be equal and the old proxy would stay. The
// engine must not be null, and an unknown type leaves the proxy alone.
void SettingsDialog::InstallHwType(std::int32_t type)
{
    if (type == *mHwType)
        return;
    switch (type) {
    case kHwTypeNone:
        mEngine->InstallNoneProxy(mEntries);
        break;
    case kHwTypeTRPod:
        mEngine->InstallTRSchedPodProxy(mEntries);
        break;
    case kHwTypeSXStim:
        mEngine->InstallSXStimProxy(mEntries);
        break;
    default:
        break;
    }
}

void SettingsDialog::EvHwTypeChange()
{
    SchedSettingsEntry* record = CurrentRecord();
    if (record == nullptr || mEngine == nullptr)
        return;
    // No selection (the stimulator is current): the type stays.
    TSchedHwType chosen = static_cast<TSchedHwType>(*mHwType);
    mHwTypeCombo->GetSelected(chosen);
    const std::int32_t type = chosen;
    // Choosing the current type again changes nothing once its pane exists. Without a pane, as
    // when the dialog opens, the method goes on to make one.
    if (type == *mHwType && Subpane() != nullptr)
        return;

    const RECT place = ClientRectOf(mSubpanePlaceholder->GetHandle());

    // *mHwType still names the old type here, so the controls go into the record that they were
    // loaded from.
    StoreControls(*record, SelectedRows());
    if (owl::TDialog* pane = Subpane(); pane != nullptr && type != *mHwType) {
        // The pane stores its rows; the whole body then goes to the other types.
        pane->CanClose();
        // The pane's window is closed before the object behind it is deleted.
        pane->Destroy(2);
        DeleteSubpane();
        // Copied while *mHwType is still the old type, so the new type's record already holds the
        // dialog's values when it is loaded below.
        SettingsDialogStore::CopyBodyToOthers(*mEntries, static_cast<std::size_t>(*mHwType));
    }
    mForceEndBox->ShowWindow(SW_HIDE);

    if (type != kHwTypeNone && type != kHwTypeTRPod && type != kHwTypeSXStim) {
        const VYR::String caption = ModuleString(kNotSupportedCaptionId);
        MessageBoxW(GetHandle(), u"Hw Type not supported!", caption.c_str(), MB_OK | MB_ICONERROR);
        mHwTypeCombo->Select(static_cast<TSchedHwType>(*mHwType));
        return;
    }
    InstallHwType(type);
    *mHwType = type;
    if (mEngine->mProxy != nullptr) {
        // The pane takes the placeholder's rectangle, measured in this dialog's client coordinates
        // because the dialog is its parent.
        mEngine->mProxy->CreateSubpane(0, GetHandle(), place.left, place.top, place.right, place.bottom,
                                       static_cast<ISchedGlobalSettings*>(mEngine));
        // The proxy may have made no pane. One that exists gets a pointer back to this dialog,
        // which is why it must not outlive it.
        if (HwTypeSubpaneBase* pane = mEngine->mProxy->mSubpane.get()) {
            pane->ShowWindow(SW_SHOW);
            pane->mDialog = this;
        }
    }
    if (type == kHwTypeTRPod)
        mForceEndBox->ShowWindow(SW_SHOW);

    // Looked up again, since `record` still points to the entry of the type before the change.
    if (SchedSettingsEntry* current = CurrentRecord())
        LoadControls(*current);
    // Puts the pane right behind the placeholder in the window order, which the Tab key follows,
    // without moving or resizing it.
    if (owl::TDialog* pane = Subpane(); pane != nullptr && pane->GetHandle() != nullptr)
        ::SetWindowPos(pane->GetHandle(), mSubpanePlaceholder->GetHandle(), 0, 0, 0, 0,
                       SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
}

// Needs a current record and an engine; CheckAndApply has tested both before the call. It stops at
// the first file that cannot be saved, and rows handled before that keep their new paths.
bool SettingsDialog::AutosaveSelectedFiles()
{
    SchedSettingsEntry* record = CurrentRecord();
    for (std::size_t row = 0; row < SchedSettings::kFileCount; ++row) {
        if (!record->mFiles[row].mSelected)
            continue;
        // Stays empty when the row's document does not offer the file interface, and is then
        // stored like that.
        VYR::String path;
        ComPtr<IKymoDocumentFile> file = QueryAs<IKymoDocumentFile>(record->mFiles[row].mDocumentIface, IID_IKymoDocumentFile);
        if (file) {
            VYR::String current;
            file->GetPath(VYR::RepOut(current));
            // The comparison ignores case. A document still at the row's path is saved there; one
            // that has moved is not saved, and the row takes over its present path in lower case,
            // "C:\Data\Run" as "c:\data\run".
            if (wcsicmp16(current.c_str(), record->mFiles[row].mPath.c_str()) == 0) {
                file->GetPath(VYR::RepOut(path));
                if (file->SaveAs(path.Interface(), 4, 1, nullptr) != S_OK) {
                    // Autosave is switched off in both the box and the engine, so the next attempt
                    // does not run into the same failure.
                    mAutosaveBox->Uncheck();
                    mEngine->mAutosave = false;
                    return false;
                }
            } else {
                path = VYR::String(Lower(current.View()).c_str());
            }
        }
        // The row's path goes into the entries of all hardware types, so a later change of type
        // finds the same files.
        for (SchedSettingsEntry& entry : *mEntries)
            entry.mFiles[row].mPath = path;
    }
    return true;
}

// Checks from the pane outwards and stores only when everything passed. `apply` decides only
// whether the data files are saved; the records are written either way.
bool SettingsDialog::CheckAndApply(bool apply)
{
    SchedSettingsEntry* record = CurrentRecord();
    if (record == nullptr || mEngine == nullptr)
        return false;
    // The pane comes first because its CanClose also stores its rows, which the later steps read
    // from the record.
    if (owl::TDialog* pane = Subpane(); pane != nullptr && !pane->CanClose())
        return Refuse();
    // Brings the markers and mAutosaveBlocked in line with the controls before they are relied on
    // below.
    Revalidate();
    // The time controls show their own messages.
    const bool recordValid = mRecordTimeCtrl->Validate().ok;
    // Both controls are validated before either result is tested, so that two wrong times show
    // their messages together.
    const bool everyValid = mEveryTimeCtrl->Validate().ok;
    if (!recordValid || !everyValid)
        return Refuse();
    // The number of days matters only while its radio button is on; a wrong one does not block a
    // schedule for every day.
    if (mForDaysRadio->IsChecked() && !mDaysEdit->IsValid(false))
        return Refuse();
    if (!SettingsRules::Accepts(RuleSchedule()) || mAutosaveBlocked)
        return Refuse();

    // Saving comes before the controls are stored, so a failed save leaves the current record's
    // other values untouched.
    if (apply && mAutosaveBox->IsChecked() && !AutosaveSelectedFiles())
        return false;
    mEngine->mAutosave = mAutosaveBox->IsChecked();
    *mShowPanel = mShowPanelBox->IsChecked();
    StoreControls(*record, SelectedRows());
    // After OK the panel is always wanted.
    *mShowPanel = true;
    // Gives the other hardware types the same values, so switching type later does not bring back
    // old ones.
    SettingsDialogStore::CopyBodyToOthers(*mEntries, static_cast<std::size_t>(*mHwType));
    // The base class has the last word on closing; the records are already written by then.
    return VYR::DialogBase::CanClose();
}

void SettingsDialog::CmCancel()
{
    VYR::DialogBase::CmCancel();
    if (mEntries == nullptr || mHwType == nullptr)
        return;
    // Every value goes back to the last SetupWindow; the rows keep what they are now.
    for (std::size_t i = 0; i < mEntriesBackup.size() && i < mEntries->size(); ++i)
        mEntriesBackup[i].mFiles = (*mEntries)[i].mFiles;
    *mEntries = mEntriesBackup;
    // The type is compared and installed before it is set back, as InstallHwType needs. The
    // entries are restored earlier because the new proxy is handed them.
    if (mOriginalHwType != *mHwType && mEngine != nullptr)
        InstallHwType(mOriginalHwType);
    *mHwType = mOriginalHwType;
}

// Remembers where the dialog stood. This has to happen before the base class cleans up, while the
// window can still be measured.
void SettingsDialog::CleanupWindow()
{
    if (mEngine != nullptr && GetHandle() != nullptr) {
        owl::TRect rect = GetWindowRect();
        // Kept within the work area, so the dialog does not open out of reach next time.
        ClampRectToWorkArea(rect);
        mEngine->mDialogPlacement.mReserved = 0;
        mEngine->mDialogPlacement.mRect = rect;
        mEngine->mDialogPlacement.mPlaced = true;
    }
    VYR::DialogBase::CleanupWindow();
}

void SettingsDialog::CmHelp()
{
    IKymoApplication* application = GetHostApplication();
    if (application == nullptr)
        return;
    // Named locals, so that both strings live until the host's call returns.
    const VYR::String topic(kHelpTopic, VYR::String::kFromUtf8);
    const VYR::String file(kHelpFile, VYR::String::kFromUtf8);
    application->ShowHelp(topic.Interface(), file.Interface());
}

// clang-format off
DEFINE_RESPONSE_TABLE1(SettingsDialog, VYR::DialogBase)
    EV_CHILD_NOTIFY(kHwTypeCombo, CBN_SELCHANGE, EvHwTypeChange),
    EV_CHILD_NOTIFY(kAutosaveBox, BN_CLICKED, EvAutosaveClicked),
    EV_CHILD_NOTIFY(kSavePathEdit, EN_CHANGE, EvAutosaveClicked),
    EV_CHILD_NOTIFY(kFromBox, BN_CLICKED, EvFromClicked),
    EV_CHILD_NOTIFY(kForceEndBox, BN_CLICKED, Revalidate),
    EV_CHILD_NOTIFY(kFromPicker, DTN_DATETIMECHANGE, EvRecordTimeChange),
    EV_CHILD_NOTIFY(kToPicker, DTN_DATETIMECHANGE, EvRecordTimeChange),
    EV_CHILD_NOTIFY(kRecordEdit, VYRTimeUnitCtrl::kTimeNotifyValueChanged, EvRecordTimeChange),
    EV_CHILD_NOTIFY(kRecordUnits, VYRTimeUnitCtrl::kTimeNotifyValueChanged, EvRecordTimeChange),
    EV_CHILD_NOTIFY(kEveryEdit, VYRTimeUnitCtrl::kTimeNotifyValueChanged, EvEveryTimeChange),
    EV_CHILD_NOTIFY(kEveryDayRadio, BN_CLICKED, EvEveryDayClicked),
    EV_CHILD_NOTIFY(kForDaysRadio, BN_CLICKED, EvForDaysClicked),
    EV_CHILD_NOTIFY(kDaysEdit, EN_CHANGE, ValidateDays),
    EV_CHILD_NOTIFY(kDaysUpDown, UDN_DELTAPOS, EvDaysDeltaPos),
    EV_CHILD_NOTIFY(kSaveButton, BN_CLICKED, CmSaveSchedule),
    EV_CHILD_NOTIFY(kLoadButton, BN_CLICKED, CmLoadSchedule),
    EV_CHILD_NOTIFY(kCloneAllButton, BN_CLICKED, CmCloneAll),
    EV_CHILD_NOTIFY(IDCANCEL, BN_CLICKED, CmCancel),
    EV_CHILD_NOTIFY(kHelpButton, BN_CLICKED, CmHelp),
END_RESPONSE_TABLE;
// clang-format on

} // namespace KymoRecurra
