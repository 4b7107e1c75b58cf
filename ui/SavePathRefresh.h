// Before Save writes the schedule, each selected row takes its data file's path as the host
// gives it now, so that the file refers to where the data files are.
#pragma once

#include "schedule/SchedSettingsEntry.h"

#include <cstddef>
#include <vector>

namespace KymoRecurra {

// Row `row` of every record takes the path that the row's data file (IKymoDocumentFile of
// `records[current]`'s row) gives: as given when it equals the row's path ignoring case, in
// lower case when it differs, empty when the row's document gives no IKymoDocumentFile.
void RefreshRowPath(std::vector<SchedSettingsEntry>& records, std::size_t current, std::size_t row);

// Refreshes the selected rows of `records[current]` in row order while the progress window
// "Saving Schedule" counts the rows (`shown` is the percentage last shown by Save, kept across
// runs). False, the window closed, when the host gives no window or the user presses Stop: the
// schedule is not to be written then.
bool RefreshPathsForSave(std::vector<SchedSettingsEntry>& records, std::size_t current, int& shown);

} // namespace KymoRecurra
