/*
 * Invokers that need no knowledge of the handler's class: they pick the record and leave the typed
 * call to the entry's unpacker.
 */
#include "hostclient/EventTableBuilder.h"

namespace EventTableDetail {

LONG InvokeObserverUnpacker(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call)
{
    return entry.unpacker(entry, owner, call.data);
}

LONG InvokePayloadUnpacker(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call)
{
    void* payload = nullptr;
    // Without a payload, only a handler without parameters is called.
    if (call.message == nullptr || FAILED(call.message->GetPayload(&payload)))
        payload = nullptr;
    return entry.unpacker(entry, owner, payload);
}

LONG InvokeNothing(const EventTableEntry&, HOXEventHandlerBase*, const EventCall&)
{
    return 0;
}

} // namespace EventTableDetail
