// The base of every object that owns an event table: how commands, command states, observer
// events and message events find their entry and reach the handler. Each table owner
// overrides FindEntry and ForEachEntry (HOX_BEGIN_EVENT_TABLE writes both); the base's own
// find nothing and do nothing. The table-owner operations may throw what a handler throws:
// the interface method that calls them answers for it.
#pragma once

#include "hostclient/EventTableEntry.h"

class EventTrigger;
class TableEntryAction;
struct IHOXMessage;
struct IUnknown;

class HOXEventHandlerBase {
public:
    HOXEventHandlerBase() = default;
    HOXEventHandlerBase(const HOXEventHandlerBase&) = delete;
    HOXEventHandlerBase& operator=(const HOXEventHandlerBase&) = delete;

    // The matching entry and the object to call it on (the part of this object whose class's
    // table holds the entry), or null.
    virtual const EventTableEntry* FindEntry(const EventTrigger& trigger, HOXEventHandlerBase*& owner);
    virtual void ForEachEntry(TableEntryAction& action);
    // A message offered to this object's table; 1 when handled.
    virtual LONG HandleEventMessage(IHOXMessage* message);

    // S_OK when a command entry ran, S_FALSE when there is none.
    HRESULT ExecuteCommand(DWORD id);
    // S_OK when a state entry ran, or when only a command entry exists: the command is enabled
    // then. S_FALSE, the state untouched, when neither exists.
    HRESULT QueryCommandState(DWORD id, IUnknown* state);
    // The entry's result, or S_FALSE when the kind has no entry for the id.
    HRESULT InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value);
    // Calls the observer-event entry for the id, if there is one.
    void DispatchObserverEvent(DWORD eventId, const void* data);
    // 1 when an entry handled the message (its handler answered 0), else 0.
    LONG DispatchMessageEvent(IHOXMessage* message);

    // The flags of the message that DispatchMessageEvent dispatched last.
    DWORD MessageFlags() const noexcept { return mMessageFlags; }

protected:
    virtual ~HOXEventHandlerBase() = default;

    DWORD mMessageFlags = 0;
};
