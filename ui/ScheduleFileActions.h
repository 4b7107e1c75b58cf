// Save, Load and Clone All of the settings dialog: they move the schedule between the dialog
// and the disk. The dialog lends what they need of it through ScheduleFileActions::Dialog; the
// records and the hardware type are the engine's, edited in place.
//
// Save and Clone All apply the dialog's values before they write and afterwards put every
// value back except the data-file rows, which keep the paths written. Every refusal says why
// (its message box or the dialog's check) except a data file that the host cannot copy or
// switch, whose host already said so; nothing of the schedule file is written then.
#pragma once

#include "platform/win32/WinTypes.h"
#include "schedule/SchedSettingsEntry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace KymoRecurra {

class KymoSchedGlobal;

class ScheduleFileActions {
public:
    // What the actions use of the dialog.
    class Dialog {
    public:
        virtual HWND Window() = 0;
        virtual bool IsAutosaveChecked() = 0;
        // Checks or unchecks Autosave and runs its click handler, as a click does.
        virtual void SetAutosave(bool checked) = 0;
        // The hidden field that holds the path of the last saved or cloned schedule file.
        virtual void SetSavePath(const std::u16string& path) = 0;
        // The dialog's check of its values, applied to the records but not closing it; false
        // after the dialog said what is wrong.
        virtual bool CheckAndApply() = 0;
        // The sub-pane shows the rows' file names again.
        virtual void RefreshFileNames() = 0;
        // After a load: the dialog shows the records anew, they become what Cancel restores,
        // and it takes the keyboard focus.
        virtual void ShowLoadedSchedule() = 0;
        // Writes the schedule settings file; false after a message that says why.
        virtual bool WriteScheduleFile(const std::u16string& path) = 0;

    protected:
        ~Dialog() = default;
    };

    ScheduleFileActions(KymoSchedGlobal& engine, std::vector<SchedSettingsEntry>& records, std::int32_t& hwType,
                        Dialog& dialog);

    // The Load button: a settings file chosen in the open dialog replaces the schedule.
    void Load();
    // The Save button: the schedule written to a file chosen in the save dialog.
    void Save();
    // The Clone All button: nothing without the host's document manager.
    void CloneAllFromButton();
    // Clone All into a folder that the user chooses; true when the clone was written.
    bool CloneAll();
    // The copies of the data files and the schedule file in `folder`, which must hold none of
    // them yet; true when the schedule file was written.
    bool CloneToFolder(const std::u16string& folder);

private:
    std::size_t Current() const;

    KymoSchedGlobal& mEngine;
    std::vector<SchedSettingsEntry>& mRecords;
    std::int32_t& mHwType;
    Dialog& mDialog;
};

} // namespace KymoRecurra
