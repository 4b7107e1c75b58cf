// The data files of Clone All: the new files made beside the originals, and the switch of the
// open data files to them. Each step stops at the first data file that the host refuses; the
// files written before it stay, and the rows name the copies made so far.
#pragma once

#include "schedule/SchedSettingsEntry.h"
#include "ui/CloneTargets.h"

#include <cstddef>
#include <vector>

namespace KymoRecurra {

// The host writes a new data file with the settings of each selected row of `records[current]`
// at its target path (the settings type, HOXFileDescriptor "vyrset"); the row's path in every
// record then names the copy. False when a row's data file refuses.
bool WriteClonedDataFiles(std::vector<SchedSettingsEntry>& records, std::size_t current, const CloneTargets& targets);

// The open data files of the selected rows continue as their copies: each lets its windows go
// of the records and starts afresh, then is saved under its copy's path, the progress window
// "Cloning Schedule" counting the rows. False when a data file lacks what the switch needs or
// refuses the save, when the host gives no progress window, or when the user presses Stop.
// `shown` is the percentage last shown by this action, kept across runs.
bool SwitchToClones(std::vector<SchedSettingsEntry>& records, std::size_t current, const CloneTargets& targets,
                    int& shown);

// The percentage after row `row` (0 to 7) of eight: 12, 25, 37, 50, 62, 75, 87, 100.
int RowPercent(std::size_t row);

} // namespace KymoRecurra
