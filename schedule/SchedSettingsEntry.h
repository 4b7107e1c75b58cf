// A schedule record as kept in lists: the schedule and its own hardware-type tag. The tag is
// carried through copies and stored forms; lists select records by position, not by tag.
// Assigning through the SchedSettings part copies the schedule and keeps the tag.
#pragma once

#include "schedule/SchedSettings.h"
#include "schedule/TSchedHwType.h"

#include <cstdint>

class SchedSettingsEntry : public SchedSettings {
public:
    explicit SchedSettingsEntry(TSchedHwType hwType = kHwTypeNone) : mHwType(hwType) {}

    std::int32_t mHwType; // a TSchedHwType
};
