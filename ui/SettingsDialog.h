// The settings dialog in which the user edits the schedule. Until its window and controls come
// with the controls library, the dialog is the modal script's: Execute is one modal moment of
// kind "Dialog" with the caption "Recurra Settings", and an OK answer's fields stand for what
// the user set. OK then writes them into the record of the current hardware type exactly as the
// dialog's OK does, derives the record's computed fields (SettingsDialogStore) and copies the
// record into the other two. Cancel changes nothing.
//
// Fields of an answer (ModalScript::QueueDialogAnswer); a field not given keeps what the dialog
// shows, the current record's value:
//   record=N recordunit=U    recording time: N in unit U, one of us, ms, s, min, h, m:ss and
//                            h:mm:ss (the clock units take clock text: record=5:00 recordunit=m:ss)
//   every=N everyunit=U      the time from one pass of recordings to the next, likewise
//                            Both are whole seconds from 1 s to 7 days (604800 s).
//   window=on|off            the daily window
//   from=HH:MM to=HH:MM      its start and end on the 24-hour clock (":SS" may follow; seconds
//                            do not count); an end not after the start is on the next day
//   everyday=on|off          every day, or
//   fordays=N                for N days, 1 to 30
//   autosave=on|off comments=on|off
//   panel=on|off             the hidden Show panel box; after OK the panel is wanted anyway
//   files=0,1                the selected data-file rows, by row index 0 to 7, each with an
//                            open data file; empty for none
//   save=PATH                after OK, the schedule written to the settings file PATH, as
//                            the dialog's Save button writes it (WriteScheduleFile)
// For example: record=300 recordunit=s every=3600 everyunit=s window=on from=09:00 to=17:00
// everyday=off fordays=2 autosave=on comments=on panel=on files=0,1
// A field that the dialog cannot take makes the moment answer Cancel; the recorded moment's error
// names the field.
#pragma once

#include "platform/win32/ModalScript.h"
#include "platform/win32/WinTypes.h"
#include "schedule/SchedSettingsEntry.h"
#include "ui/SettingsDialogStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace KymoRecurra {

class KymoSchedGlobal;

class SettingsDialog {
public:
    static constexpr int kResourceId = 166;
    static constexpr char16_t kCaption[] = u"Recurra Settings";

    // `entries`, `showPanel` and `hwType` are the engine's, edited in place; nothing is owned.
    SettingsDialog(HWND parent, int resourceId, KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries,
                   bool* showPanel, std::int32_t* hwType, HINSTANCE module);
    SettingsDialog(const SettingsDialog&) = delete;
    SettingsDialog& operator=(const SettingsDialog&) = delete;
    ~SettingsDialog();

    // Runs the dialog modally: IDOK when the records were applied, else IDCANCEL.
    int Execute();

    // Writes the schedule settings file at `path` from the engine's records, the dialog's
    // hardware type and the engine's active transmitters. The old file is replaced only by a
    // complete new one. False, after a message that says why and that the file on disk was not
    // changed, when it could not be written or a text or path holds a character that the file
    // cannot keep (a line break, a tab, a character above code 255).
    bool WriteScheduleFile(const VYR::String& path);

    // The live check of the schedule's values; the sub-panes call it after every change of a row.
    void Revalidate();

    // What the dialog shows and the user may change.
    struct Controls {
        SettingsControlValues values;
        std::array<bool, SchedSettings::kFileCount> selected{};
        std::array<bool, SchedSettings::kFileCount> hasFile{};          // a row shows an open data file
        std::array<std::int32_t, SchedSettings::kFileCount> txNumber{}; // a row's transmitter, 0-based
        bool showPanel = true;
    };
    // Reads the fields over the controls; the error, naming the field, or empty. On an error
    // the controls are left partly changed.
    static std::u16string ReadFields(const ModalScript::Fields& fields, Controls& controls);

private:
    // Drops the sub-pane that the current hardware type may still hold.
    void DeleteSubpane();

    HWND mParent;
    int mResourceId;
    KymoSchedGlobal* mEngine;
    std::vector<SchedSettingsEntry>* mEntries;
    bool* mShowPanel;
    std::int32_t* mHwType;
    HINSTANCE mModule;
};

} // namespace KymoRecurra
