/*
 * Resolves static event tables in place, then searches or walks them up to the end entry. Lookup
 * and walk both resolve first, because triggers compare numbers with slots that hold function
 * pointers until then. The header's flag tells the two states apart; once it is clear, resolution
 * returns at once.
 */
#include "hostclient/EventTable.h"

#include "hostclient/EventTrigger.h"
#include "hostclient/TableEntryAction.h"
#include "platform/win32/Assert.h"

#include <vector>

namespace {

ULONGLONG IdOf(const EventIdSlot& slot)
{
    // An entry without a source gets id 0.
    return slot.source != nullptr ? ULONGLONG{slot.source()} : 0;
}

bool IsCommandKind(BYTE kind)
{
    return kind == EventKind::kCommand || kind == EventKind::kCommandState || kind == EventKind::kInvokeCommand6 ||
           kind == EventKind::kInvokeCommand7;
}

bool HasIds(BYTE kind)
{
    return IsCommandKind(kind) || kind == EventKind::kObserverEvent || kind == EventKind::kMessageEvent;
}

// Entries are matched and handed out by their ids, never by their id sources.
void ResolveBeforeUse(EventTableEntry* table)
{
    RECURRA_ASSERT(table[0].kind == EventKind::kHeader && "an event table starts with its header");
    ResolveEventTableIds(table);
    RECURRA_ASSERT((table[0].flags & kUnresolvedIds) == 0 && "event-table entries are resolved before use");
}

} // namespace

void ResolveEventTableIds(EventTableEntry* table)
{
    if ((table[0].flags & kUnresolvedIds) == 0)
        return;
    struct Resolved {
        ULONGLONG id;
        ULONGLONG rangeEnd;
    };
    // Holds one element per entry, the header included, so that the second loop can use the same
    // index.
    std::vector<Resolved> resolved;
    for (const EventTableEntry* entry = table; entry->kind != EventKind::kEnd; ++entry) {
        Resolved ids{0, 0};
        if (HasIds(entry->kind)) {
            ids.id = IdOf(entry->id);
            if (IsCommandKind(entry->kind) && entry->form == EventForm::kIdRange)
                ids.rangeEnd = IdOf(entry->rangeEnd);
        }
        resolved.push_back(ids);
    }
    std::size_t index = 0;
    for (EventTableEntry* entry = table; entry->kind != EventKind::kEnd; ++entry, ++index) {
        if (!HasIds(entry->kind))
            continue;
        entry->id.value = resolved[index].id;
        if (IsCommandKind(entry->kind) && entry->form == EventForm::kIdRange)
            entry->rangeEnd.value = resolved[index].rangeEnd;
    }
    // From here on the slots hold numbers; another pass with the flag still set would call them as
    // functions.
    table[0].flags &= static_cast<BYTE>(~kUnresolvedIds);
}

const EventTableEntry* FindEventTableEntry(EventTableEntry* table, const EventTrigger& trigger)
{
    ResolveBeforeUse(table);
    const BYTE kind = trigger.kind();
    for (const EventTableEntry* entry = table; entry->kind != EventKind::kEnd; ++entry) {
        // The kind is compared first because form depends on it: 1 means an id range for a command
        // but a mask for a message.
        if (entry->kind == kind && trigger.Match(*entry))
            return entry;
    }
    return nullptr;
}

void ForEachEventTableEntry(EventTableEntry* table, TableEntryAction& action)
{
    ResolveBeforeUse(table);
    for (const EventTableEntry* entry = table; entry->kind != EventKind::kEnd; ++entry)
        action.Apply(*entry);
}
