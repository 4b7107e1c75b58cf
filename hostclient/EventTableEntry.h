// One entry of a class's static event table. A table is an array: a header (kind 1, flag
// kUnresolvedIds), the entries in the order written, and an end entry (kind 0). The first
// matching entry wins, so the order matters.
#pragma once

#include "hostclient/MessageId.h"
#include "platform/win32/WinTypes.h"

#include <cstddef>

struct EventTableEntry;
struct EventCall;
class HOXEventHandlerBase;

namespace EventKind {
inline constexpr BYTE kEnd = 0;
inline constexpr BYTE kHeader = 1;
inline constexpr BYTE kCommand = 2;
inline constexpr BYTE kCommandState = 3;
inline constexpr BYTE kObserverEvent = 4;
inline constexpr BYTE kMessageEvent = 5;
// Command kinds that only InvokeCommand with that kind reaches.
inline constexpr BYTE kInvokeCommand6 = 6;
inline constexpr BYTE kInvokeCommand7 = 7;
} // namespace EventKind

namespace EventForm {
inline constexpr WORD kSingleId = 0;
inline constexpr WORD kIdRange = 1;
// Message events: the low half of the id mask; this one takes exactly one id.
inline constexpr WORD kExactId = 0xFFFF;
} // namespace EventForm

// Header flag: the id slots still hold id sources.
inline constexpr BYTE kUnresolvedIds = 0x02;

// How the dispatcher calls an entry of one kind; it answers the handler's int32 result (0 for
// handlers whose result is ignored). The owner is the object whose class's table holds the entry.
using EventInvoker = LONG (*)(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call);
// Turns a data record into the handler's arguments and calls it; a null record reaches only
// handlers without parameters.
using EventUnpacker = LONG (*)(const EventTableEntry& entry, HOXEventHandlerBase* owner, const void* record);

// Before resolution an id source, after it the resolved id, zero-extended.
union EventIdSlot {
    IdSource source;
    ULONGLONG value;
};

// Room for a pointer to a member function of the table's class, whatever its inheritance.
struct EventHandlerSlot {
    alignas(8) unsigned char bytes[32];
};

struct EventTableEntry {
    BYTE kind;
    BYTE flags;
    WORD form;
    DWORD reserved;
    EventIdSlot id;
    EventIdSlot rangeEnd; // exclusive; form kIdRange only
    EventInvoker invoker;
    EventUnpacker unpacker;
    EventHandlerSlot handler;
};

static_assert(sizeof(EventTableEntry) == 72);
static_assert(offsetof(EventTableEntry, kind) == 0);
static_assert(offsetof(EventTableEntry, flags) == 1);
static_assert(offsetof(EventTableEntry, form) == 2);
static_assert(offsetof(EventTableEntry, id) == 8);
static_assert(offsetof(EventTableEntry, rangeEnd) == 16);
static_assert(offsetof(EventTableEntry, invoker) == 24);
static_assert(offsetof(EventTableEntry, unpacker) == 32);
static_assert(offsetof(EventTableEntry, handler) == 40);

// What an event brings to its handler; each kind reads its own part.
struct IHOXCommandState;
struct IHOXMessage;

struct EventCall {
    DWORD id = 0;
    IHOXCommandState* state = nullptr; // command state
    const void* data = nullptr;        // observer event: the notification's data record
    IHOXMessage* message = nullptr;    // message event
    LONG_PTR argument = 0;             // InvokeCommand
    LONG_PTR value = 0;                // InvokeCommand
};
