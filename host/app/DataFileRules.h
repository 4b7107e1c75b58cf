// What a data file may hold: one set of rules for what is saved and for what is read, so that
// every file saved can be opened again.
#pragma once

#include "host/app/DataFileContent.h"

#include <cstddef>
#include <string>

namespace Kymorex {

// Why `content` cannot be a data file (the first rule it breaks, as a reason that follows
// "cannot be saved: " or "is damaged: "), or empty when it can. The limits are those of
// SqliteDataFileStore.
std::string DataFileProblem(const DataFileContent& content);

// The number by which a reason names the item at `index`: its place counted from 1.
std::string ShownNumber(std::size_t index);

} // namespace Kymorex
