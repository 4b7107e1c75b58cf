// The settings dialog ("Recurra Settings", template 166) in which the user edits the schedule:
// the hardware type, the recording and every times, the daily window, every day or a number
// of days, the options, and the data-file rows in the sub-pane that the current hardware-type
// object builds into the placeholder 1177. It edits the engine's three records in place: the
// controls show the record of the current type; OK stores them into that record and copies it
// into the other two; Cancel puts every record back as the last SetupWindow found it, except
// the data-file rows.
//
// While the user edits, Revalidate marks what cannot run with error markers and enables Save
// only for a complete schedule; CheckAndApply refuses OK (and Save) with the invalid-settings
// dialog while any rule fails.
#pragma once

#include "controls/DialogBase.h"
#include "controls/TimeUnitsValue.h"
#include "platform/win32/WinTypes.h"
#include "schedule/SchedSettingsEntry.h"
#include "ui/SettingsDialogStore.h"
#include "ui/SettingsRules.h"

#include <cstdint>
#include <vector>

class IntEdit;
class StringEdit;
class TwoStateCheckBox;

namespace owl {
class TDateTimePicker;
class TRadioButton;
class TStatic;
class TUpDown;
} // namespace owl

namespace VYRControls {
class ErrorProvider;
class TBmpTxtButton;
template <class T> class TypedComboBox;
} // namespace VYRControls

namespace VYRTimeUnitCtrl {
class TimeUnitsCtrl;
}

namespace KymoRecurra {

class KymoSchedGlobal;

class SettingsDialog : public VYR::DialogBase {
public:
    static constexpr int kResourceId = 166;
    static constexpr char16_t kCaption[] = u"Recurra Settings";

    // Control ids of the template.
    static constexpr int kHwTypeCombo = 1111;
    static constexpr int kAutosaveBox = 1174;
    static constexpr int kAutosaveMarker = 1183;
    static constexpr int kSavePathEdit = 1097;
    static constexpr int kCommentsBox = 1173;
    static constexpr int kShowPanelBox = 1113;
    static constexpr int kRecordMarker = 1153;
    static constexpr int kRecordEdit = 1094;
    static constexpr int kRecordUnits = 1110;
    static constexpr int kRecordEditMarker = 1150;
    static constexpr int kEveryMarker = 1154;
    static constexpr int kEveryEdit = 1096;
    static constexpr int kEveryUnits = 1109;
    static constexpr int kEveryEditMarker = 1151;
    static constexpr int kForceEndBox = 1114;
    static constexpr int kSingleDocBox = 1116;
    static constexpr int kFromBox = 1078;
    static constexpr int kFromPicker = 1139;
    static constexpr int kTodayLabel = 1162;
    static constexpr int kToPicker = 1140;
    static constexpr int kNextDayLabel = 1161;
    static constexpr int kForDaysRadio = 1172;
    static constexpr int kDaysEdit = 1098;
    static constexpr int kDaysUpDown = 1083;
    static constexpr int kDayLabel = 1178;
    static constexpr int kDaysLabel = 1165;
    static constexpr int kDaysMarker = 1155;
    static constexpr int kEveryDayRadio = 1171;
    static constexpr int kSubpanePlaceholder = 1177;
    static constexpr int kHelpButton = 1164;
    static constexpr int kCloneAllButton = 1167;
    static constexpr int kLoadButton = 12;
    static constexpr int kSaveButton = 11;

    // The time controls' range: just under one second to seven days.
    static constexpr double kShortestTime = 0.999999999;
    static constexpr double kLongestTime = 604800.0;

    // `entries`, `showPanel` and `hwType` are the engine's, edited in place; nothing is owned.
    // The template is this module's own; `module` is kept for the caller's form.
    SettingsDialog(HWND parent, int resourceId, KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries,
                   bool* showPanel, std::int32_t* hwType, HINSTANCE module);
    ~SettingsDialog() override;

    // Writes the schedule settings file at `path` from the engine's records, the dialog's
    // hardware type and the engine's active transmitters. The old file is replaced only by a
    // complete new one. False, after a message that says why and that the file on disk was not
    // changed, when it could not be written or a text or path holds a character that the file
    // cannot keep (a line break, a tab, a character above code 255).
    bool WriteScheduleFile(const VYR::String& path);

    // The live check of the schedule's values: markers, the next-day label and the Save button;
    // the sub-panes call it after every change of a row.
    void Revalidate();
    // The final check (a refusal shows the invalid-settings dialog and answers false), then the
    // records take the dialog's values; with `apply` the selected data files are saved in place
    // first when Autosave is checked.
    bool CheckAndApply(bool apply);

    bool CanClose() override { return CheckAndApply(true); }
    bool EvInitDialog(HWND focus) override;
    void CmCancel() override;

    // Record to controls and back; `selected` is the record's number of selected rows.
    void LoadControls(const SchedSettings& record);
    void StoreControls(SchedSettings& record, int selected);

    // The response table's handlers.
    void EvHwTypeChange();
    void EvAutosaveClicked();
    void EvFromClicked();
    void EvRecordTimeChange();
    void EvEveryTimeChange();
    void EvEveryDayClicked();
    void EvForDaysClicked();
    void ValidateDays();
    void EvDaysDeltaPos();
    // Save, Load and Clone All (ScheduleFileActions), in SettingsDialogFileActions.cpp.
    void CmSaveSchedule();
    void CmLoadSchedule();
    void CmCloneAll();
    void CmHelp();

    // What the last Revalidate found (tests and the sub-panes read them).
    double RecordSeconds() const noexcept { return mRecordSeconds; }
    double EverySeconds() const noexcept { return mEverySeconds; }
    double MaxRecordSeconds() const noexcept { return mMaxRecordSeconds; }
    bool AutosaveBlocked() const noexcept { return mAutosaveBlocked; }

    bool Find(owl::TEventInfo& info) override;

protected:
    void SetupWindow() override;
    // The window's rectangle, pulled onto its monitor's work area, as the engine keeps it.
    void CleanupWindow() override;

private:
    friend class SettingsDialogFileActions;
    using TThisClass = SettingsDialog;
    static const owl::TResponseTableEntry<SettingsDialog> sResponseTable[];

    // SetupWindow's work after the OWL part: run again after a successful Load.
    void SetUpControls();
    SchedSettingsEntry* CurrentRecord();
    int SelectedRows();
    // The sub-pane that the current hardware-type object holds, or null.
    owl::TDialog* Subpane() const;
    // Drops the sub-pane that the current hardware type may still hold.
    void DeleteSubpane();
    // Installs the hardware-type object of `type` unless it is the current type already.
    void InstallHwType(std::int32_t type);
    // Hours and minutes that a picker shows.
    void PickerTime(const owl::TDateTimePicker& picker, int& hour, int& minute) const;
    // The hours and minutes of the daily window's From and To pickers.
    struct PickedWindow {
        int fromHour = 0;
        int fromMinute = 0;
        int toHour = 0;
        int toMinute = 0;
    };
    PickedWindow WindowPicked() const;
    void ShowPickerTime(owl::TDateTimePicker& picker, double seconds);
    // The values as the rules see them, from the controls and the last values read.
    SettingsRules::Schedule RuleSchedule();
    // The invalid-settings dialog, modal over this one; false.
    bool Refuse();
    // The saves in place of OK with Autosave checked; false when one failed.
    bool AutosaveSelectedFiles();

    KymoSchedGlobal* mEngine;
    std::vector<SchedSettingsEntry>* mEntries;
    bool* mShowPanel;
    std::int32_t* mHwType;
    std::vector<SchedSettingsEntry> mEntriesBackup;
    std::int32_t mOriginalHwType;

    // The control objects, children of the dialog, which deletes them.
    VYRControls::TypedComboBox<TSchedHwType>* mHwTypeCombo;
    VYRControls::ErrorProvider* mAutosaveMarker;
    TwoStateCheckBox* mAutosaveBox;
    StringEdit* mSavePathEdit;
    TwoStateCheckBox* mCommentsBox;
    TwoStateCheckBox* mShowPanelBox;
    TwoStateCheckBox* mForceEndBox;
    TwoStateCheckBox* mSingleDocBox;
    TimeUnitsValue mRecordValue;
    TimeUnitsValue mEveryValue;
    VYRControls::ErrorProvider* mRecordMarker;
    VYRControls::ErrorProvider* mEveryMarker;
    VYRTimeUnitCtrl::TimeUnitsCtrl* mRecordTimeCtrl;
    VYRTimeUnitCtrl::TimeUnitsCtrl* mEveryTimeCtrl;
    TwoStateCheckBox* mFromBox;
    owl::TDateTimePicker* mFromPicker;
    owl::TDateTimePicker* mToPicker;
    owl::TRadioButton* mEveryDayRadio;
    owl::TRadioButton* mForDaysRadio;
    IntEdit* mDaysEdit;
    owl::TUpDown* mDaysUpDown;
    owl::TStatic* mDayLabel;
    VYRControls::ErrorProvider* mDaysMarker;
    owl::TStatic* mSubpanePlaceholder;
    VYRControls::TBmpTxtButton* mHelpButton;
    VYRControls::TBmpTxtButton* mCloneAllButton;
    VYRControls::TBmpTxtButton* mLoadButton;
    VYRControls::TBmpTxtButton* mSaveButton;

    double mEverySeconds = 0.0;
    double mRecordSeconds = 0.0;
    double mMaxRecordSeconds = 0.0;
    bool mBusy = false;  // SetupWindow or the days up-down handler is running
    bool mSetUp = false; // the first SetupWindow has ended
    bool mAutosaveBlocked = false;
};

} // namespace KymoRecurra
