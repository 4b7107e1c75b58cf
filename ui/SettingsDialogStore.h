// What the settings dialog's OK writes into a schedule record, apart from its controls: the
// values the controls hold, the record's derived fields (summary, window times, gap, cycle
// span, days) and the copy into the other records. The dialog reads its controls into
// SettingsControlValues and leaves the rest to these functions.
#pragma once

#include "base/String.h"
#include "controls/TimeUnitsValue.h"
#include "schedule/SchedSettings.h"
#include "schedule/SchedSettingsEntry.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace KymoRecurra {

// The schedule controls as OK reads them.
struct SettingsControlValues {
    TimeUnitsValue record;      // the recording-time control
    TimeUnitsValue every;       // the every-time control
    double recordSeconds = 0.0; // as last revalidated
    double everySeconds = 0.0;
    bool fromOn = false;
    int fromHour = 0; // the From picker; its seconds do not count
    int fromMinute = 0;
    int toHour = 0;
    int toMinute = 0;
    VYR::String fromText; // what the From picker displays
    VYR::String toText;
    bool everyDay = true;
    VYR::String daysText; // the days edit
    bool autosave = false;
    bool addComments = false;
    bool forceEndTime = false;
    bool singleDocRecording = false;
};

namespace SettingsDialogStore {

// The rows that take part: n of the record.
int SelectedRowCount(const SchedSettings& record);

// The controls as they show a record: whole seconds (fractions are dropped), the pickers at
// the window times' time of day, the days in decimal.
SettingsControlValues ControlValuesOf(const SchedSettings& record);

// What a time picker displays: "HH:mm" on a 24-hour clock, else "hh:mm tt", with the user's
// time separator and designators.
VYR::String PickerTimeText(int hour, int minute);

// "Record %1 %2 every %3 %4 %5" with three significant digits in the largest unit that fits,
// %5 "from %1 to %2" with the pickers' texts when the window is on, else empty.
VYR::String SummaryText(double recordSeconds, double everySeconds, bool fromOn, const VYR::String& fromText,
                        const VYR::String& toText);

// The number that the text begins with, of at most 30 characters read; 0 without a digit.
std::int32_t DaysFromText(std::u16string_view text);

// Every field that the dialog owns, and those derived from them, from the values; `selected`
// rows take part. The rows and the hardware types' fields keep their values.
void StoreControls(SchedSettings& record, const SettingsControlValues& values, int selected);

// The other records take the body of record `current`, each keeping its type tag.
void CopyBodyToOthers(std::vector<SchedSettingsEntry>& entries, std::size_t current);

} // namespace SettingsDialogStore

} // namespace KymoRecurra
