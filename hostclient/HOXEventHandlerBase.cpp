/*
 * Turns host commands, command-state queries, observer events and messages into calls of
 * event-table entries. Each path builds a trigger and lets the virtual FindEntry supply both the
 * entry and the object that owns it, then fills an EventCall and runs the entry's invoker on that
 * owner. Only InvokeCommand and DispatchMessageEvent pass on what the invoker answers.
 */
#include "hostclient/HOXEventHandlerBase.h"

#include "host/api/IHOXCommandState.h"
#include "host/api/IHOXMessage.h"
#include "hostclient/EventTrigger.h"
#include "platform/com/ComPtr.h"

const EventTableEntry* HOXEventHandlerBase::FindEntry(const EventTrigger&, HOXEventHandlerBase*&)
{
    return nullptr;
}

void HOXEventHandlerBase::ForEachEntry(TableEntryAction&) {}

LONG HOXEventHandlerBase::HandleEventMessage(IHOXMessage* message)
{
    return DispatchMessageEvent(message);
}

HRESULT HOXEventHandlerBase::ExecuteCommand(DWORD id)
{
    HOXEventHandlerBase* owner = nullptr;
    const EventTableEntry* entry = FindEntry(CommandTrigger(EventKind::kCommand, id), owner);
    if (entry == nullptr)
        return S_FALSE;
    EventCall call;
    call.id = id;
    // The invoker's result is dropped, so S_OK tells that an entry ran, not that its handler
    // succeeded.
    entry->invoker(*entry, owner, call);
    return S_OK;
}

HRESULT HOXEventHandlerBase::QueryCommandState(DWORD id, IUnknown* state)
{
    HOXEventHandlerBase* owner = nullptr;
    const EventTableEntry* entry = FindEntry(CommandTrigger(EventKind::kCommandState, id), owner);
    const bool stateEntry = entry != nullptr;
    // This second lookup may change owner, which does no harm: without a state entry the invoker
    // below is not reached.
    if (!stateEntry && FindEntry(CommandTrigger(EventKind::kCommand, id), owner) == nullptr)
        return S_FALSE;
    if (state == nullptr)
        return E_POINTER;
    ComPtr<IHOXCommandState> commandState;
    HRESULT hr = state->QueryInterface(IID_IHOXCommandState, reinterpret_cast<void**>(commandState.Out()));
    // Success with a null pointer counts as E_NOINTERFACE, so commandState can be used from here
    // on.
    if (FAILED(hr) || !commandState)
        return FAILED(hr) ? hr : E_NOINTERFACE;
    if (!stateEntry) {
        // A command without a state handler is always available.
        commandState->SetEnabled(0xFFFF);
        return S_OK;
    }
    EventCall call;
    call.id = id;
    call.state = commandState.Get();
    entry->invoker(*entry, owner, call);
    return S_OK;
}

HRESULT HOXEventHandlerBase::InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value)
{
    // Only command kinds: the header and the other kinds would answer a command trigger too.
    if (kind != EventKind::kCommand && kind != EventKind::kCommandState && kind != EventKind::kInvokeCommand6 &&
        kind != EventKind::kInvokeCommand7)
        return S_FALSE;
    HOXEventHandlerBase* owner = nullptr;
    // The narrowing comes after the check on the full DWORD; unchecked, a kind of 0x101 would be
    // cut to 0x01.
    const EventTableEntry* entry = FindEntry(CommandTrigger(static_cast<BYTE>(kind), id), owner);
    if (entry == nullptr)
        return S_FALSE;
    EventCall call;
    call.id = id;
    call.argument = argument;
    call.value = value;
    return entry->invoker(*entry, owner, call);
}

void HOXEventHandlerBase::DispatchObserverEvent(DWORD eventId, const void* data)
{
    HOXEventHandlerBase* owner = nullptr;
    const EventTableEntry* entry = FindEntry(ObserverEventTrigger(eventId), owner);
    if (entry == nullptr)
        return;
    EventCall call;
    call.id = eventId;
    call.data = data;
    entry->invoker(*entry, owner, call);
}

LONG HOXEventHandlerBase::DispatchMessageEvent(IHOXMessage* message)
{
    if (message == nullptr)
        return 0;
    DWORD id = 0;
    DWORD flags = 0;
    // Without an id there is nothing to look up, and MessageFlags() keeps the value of the message
    // before.
    if (FAILED(message->GetId(&id)))
        return 0;
    if (FAILED(message->GetFlags(&flags)))
        flags = 0;
    // Stored before the lookup so that the handler can read it through MessageFlags(); it changes
    // even when no entry matches.
    mMessageFlags = flags;
    HOXEventHandlerBase* owner = nullptr;
    const EventTableEntry* entry = FindEntry(MsgEventTrigger(id, flags), owner);
    if (entry == nullptr)
        return 0;
    EventCall call;
    call.id = id;
    call.message = message;
    // The answer is turned round: a handler's 0 becomes 1 (handled), while S_FALSE, which is 1,
    // becomes 0 and lets HOXEventHandlerT go on to the hooks.
    return entry->invoker(*entry, owner, call) == 0 ? 1 : 0;
}
