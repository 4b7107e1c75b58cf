/*
 * Compares a trigger's id with one resolved table entry; the caller has already checked that the
 * kinds agree.
 */
#include "hostclient/EventTrigger.h"

bool CommandTrigger::Match(const EventTableEntry& entry) const noexcept
{
    switch (entry.form) {
    case EventForm::kSingleId:
        return entry.id.value == ULONGLONG{mCommandId};
    case EventForm::kIdRange:
        return static_cast<DWORD>(entry.id.value) <= mCommandId &&
               mCommandId < static_cast<DWORD>(entry.rangeEnd.value);
    default:
        return false;
    }
}

bool ObserverEventTrigger::Match(const EventTableEntry& entry) const noexcept
{
    return entry.id.value == ULONGLONG{mEventId};
}

bool MsgEventTrigger::Match(const EventTableEntry& entry) const noexcept
{
    // A form of 0xFF00 gives 0xFFFFFF00, so the last byte is ignored; 0xFFFF compares the whole
    // id.
    const DWORD mask = 0xFFFF0000u | entry.form;
    return (mMessageId & mask) == (static_cast<DWORD>(entry.id.value) & mask);
}
