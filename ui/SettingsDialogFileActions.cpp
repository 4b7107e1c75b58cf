// The settings dialog's Save, Load and Clone All buttons, and what the three actions use of it.
#include "controls/StringEdit.h"
#include "controls/TwoStateCheckBox.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/ScheduleFileActions.h"
#include "ui/SettingsDialog.h"

namespace KymoRecurra {

// Connects the dialog's three file buttons to ScheduleFileActions by adapting the dialog to the
// interface that those actions call back. Each button handler makes a short-lived adapter on the
// stack and passes Run a lambda that picks the action. Run binds the actions object to the engine,
// the entries and the hardware type that the dialog edits in place, so the actions work on the
// live records and not on copies.
class SettingsDialogFileActions final : public ScheduleFileActions::Dialog {
public:
    explicit SettingsDialogFileActions(SettingsDialog& dialog) : mDialog(dialog) {}

    HWND Window() override { return mDialog.GetHandle(); }
    bool IsAutosaveChecked() override { return mDialog.mAutosaveBox->IsChecked(); }
    void SetAutosave(bool checked) override
    {
        // The click handler is called by hand so that a box set by code goes through the same
        // steps as one clicked by the user.
        mDialog.mAutosaveBox->SetCheck(checked ? BST_CHECKED : BST_UNCHECKED);
        mDialog.EvAutosaveClicked();
    }
    void SetSavePath(const std::u16string& path) override { mDialog.mSavePathEdit->SetText(path.c_str()); }
    // False leaves out the in-place save of the selected data files; the rules still apply and the
    // records still take the controls' values.
    bool CheckAndApply() override { return mDialog.CheckAndApply(false); }
    void RefreshFileNames() override
    {
        // The sub-pane belongs to the current hardware-type object and may be absent, so each link
        // is tested before the next is followed.
        if (mDialog.mEngine != nullptr && mDialog.mEngine->mProxy != nullptr && mDialog.mEngine->mProxy->mSubpane)
            mDialog.mEngine->mProxy->mSubpane->RefreshFileNames();
    }
    void ShowLoadedSchedule() override
    {
        mDialog.SetUpControls();
        ::SetFocus(mDialog.GetHandle());
    }
    bool WriteScheduleFile(const std::u16string& path) override
    {
        return mDialog.WriteScheduleFile(VYR::String(path.c_str()));
    }

    // The actions on the engine's records, or none without them.
    template <class Action> void Run(Action action)
    {
        // All three pointers are turned into references just below, so one null pointer makes the
        // click do nothing.
        if (mDialog.mEngine == nullptr || mDialog.mEntries == nullptr || mDialog.mHwType == nullptr)
            return;
        ScheduleFileActions actions(*mDialog.mEngine, *mDialog.mEntries, *mDialog.mHwType, *this);
        action(actions);
    }

private:
    SettingsDialog& mDialog;
};

void SettingsDialog::CmSaveSchedule()
{
    SettingsDialogFileActions(*this).Run([](ScheduleFileActions& actions) { actions.Save(); });
}

void SettingsDialog::CmLoadSchedule()
{
    SettingsDialogFileActions(*this).Run([](ScheduleFileActions& actions) { actions.Load(); });
}

void SettingsDialog::CmCloneAll()
{
    SettingsDialogFileActions(*this).Run([](ScheduleFileActions& actions) { actions.CloneAllFromButton(); });
}

} // namespace KymoRecurra
