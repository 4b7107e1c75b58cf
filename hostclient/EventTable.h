// Looking up and walking static event tables. A table's ids are resolved on its first lookup
// or walk; afterwards its id slots hold the ids themselves for the life of the process.
#pragma once

#include "hostclient/EventTableEntry.h"

class EventTrigger;
class TableEntryAction;

constexpr EventTableEntry EventTableHeader() noexcept
{
    return EventTableEntry{EventKind::kHeader, kUnresolvedIds, 0, 0, {}, {}, nullptr, nullptr, {}};
}

constexpr EventTableEntry EventTableEnd() noexcept
{
    return EventTableEntry{EventKind::kEnd, 0, 0, 0, {}, {}, nullptr, nullptr, {}};
}

// Replaces every entry's id sources by their ids and clears the header's flag, when it is
// set. All ids are asked before any is written, so a source that throws leaves the table
// unresolved and whole.
void ResolveEventTableIds(EventTableEntry* table);

// The first entry of the trigger's kind that it matches, or null.
const EventTableEntry* FindEventTableEntry(EventTableEntry* table, const EventTrigger& trigger);

// Applies the action to every entry from the header up to, not including, the end entry.
void ForEachEventTableEntry(EventTableEntry* table, TableEntryAction& action);
