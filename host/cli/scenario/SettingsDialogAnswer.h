// The settings dialog's named fields (record=300 files=0,1 ...) as what a user does in the
// dialog's controls: rounds of the modal script's dialog answers, each setting controls by id
// and then pressing a button (0: none). The order is the user's: units are picked before the
// times are typed, boxes and radio buttons are clicked before the fields that they enable.
//
// The names and forms are checked here, before the scenario runs; what the dialog thinks of
// the values (ranges, the schedule's rules) is the dialog's to say when it runs.
#pragma once

#include "platform/win32/ModalScript.h"
#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

namespace Kymorex {

struct DialogRound {
    int press = 0; // the button clicked after the fields are set; 0 for none
    ModalScript::Fields fields;
};

// The rounds for an answer that closes the dialog with `press` (IDOK or IDCANCEL); throws
// ScenarioError naming the field for an unknown field or a value of the wrong form.
std::vector<DialogRound> SettingsDialogRounds(const ModalScript::Fields& named, int press);

// A refusal of the modal script ("field 1094: ...") with the field named that the control
// belongs to; other texts as they are.
std::string SettingsFieldError(const std::string& error);

// The fields whose error markers the open dialog shows, in z-order; none for a dialog without.
std::vector<std::string> MarkedSettingsFields(HWND dialog);

// The help text of the fields, for `kymorex help`.
const char* SettingsDialogFieldsHelp();

// The field whose control, or whose control's error marker, has this id; empty for none.
std::string SettingsFieldOfControl(int id);

} // namespace Kymorex
