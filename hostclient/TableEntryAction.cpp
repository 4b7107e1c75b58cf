/*
 * Turns a table's observer-event entries into subscriptions with the subject and passes over other
 * kinds.
 */
#include "hostclient/TableEntryAction.h"

#include "host/api/ISubject.h"

void RegisterAction::Apply(const EventTableEntry& entry)
{
    if (entry.kind == EventKind::kObserverEvent)
        mSubject->AttachForEvent(mObserver, static_cast<DWORD>(entry.id.value), 0);
}
