// Where Clone All puts its copies: in one folder, the schedule settings file named after the
// clone name and a data file for each selected row, named after the row's document.
#pragma once

#include "schedule/SchedFileSlot.h"
#include "schedule/SchedSettings.h"

#include <array>
#include <string>

namespace KymoRecurra {

inline constexpr char16_t kDataFileExtension[] = u"vyrkym";

struct CloneTargets {
    std::u16string schedulePath;
    std::array<std::u16string, SchedSettings::kFileCount> dataFiles; // empty for a row not cloned
    bool conflict = false; // a file of one of these paths can be read already
};

// The paths in `folder` ("folder\name", with the extension rule) for the selected rows, each
// named by its document's title (ICustomDocument). False, with nothing planned, when a
// selected row has no document or its document gives no title.
bool PlanClone(const std::u16string& folder, const std::u16string& cloneName,
               const std::array<SchedFileSlot, SchedSettings::kFileCount>& rows, CloneTargets& targets);

// Whether a file at the path can be opened for reading (Windows or native form).
bool FileCanBeRead(const std::u16string& path);

} // namespace KymoRecurra
