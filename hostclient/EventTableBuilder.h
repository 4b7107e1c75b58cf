// Writing a class's event table. In the class:
//
//     HOX_DECLARE_EVENT_TABLE();
//
// The macro sets the access of what it declares: the table is private, its lookup and walk
// and a read-only view of its entries are public. It ends in public: what follows it in the
// class is public unless an access specifier follows.
//
// and in its source file, entries in the order in which they are to be tried (between
// "clang-format off" and "on", which would flatten the table):
//
//     HOX_BEGIN_EVENT_TABLE(Engine)
//         CommandStateEntry(SettingsCommandId, &Engine::OnUpdateSettingsCommand),
//         CommandEntry(SettingsCommandId, &Engine::OnSettingsCommand),
//         ObserverEventEntry(FixedId<kEventDocumentOpened>, &Engine::OnDocumentOpened),
//         MessageEventEntry(OpenPanelMessageId, &Engine::OnOpenPanelMessage),
//     HOX_END_EVENT_TABLE();
//
// A class whose base owns a table too uses HOX_BEGIN_EVENT_TABLE_WITH_BASE(Class, Base): its
// own entries are tried first, then the base's.
//
// Handlers, by kind:
//   command                 void Class::F()
//   command state           void Class::F(IHOXCommandState* state)
//   observer event          void Class::F(fields...)     the notification's data record
//   message event           LONG Class::F(IHOXMessage*)  or  LONG Class::F(fields...)  the
//                           payload; 0 = handled
//   InvokeCommand kinds     LONG Class::F(DWORD id, LONG_PTR argument, LONG_PTR value)
// Fields are read from the record in order, each at the next offset that is a multiple of its
// width: 8-byte values (pointers, 64-bit words) and 32-bit integers (smaller integer types
// and bool read a 32-bit word). Observer and message entries may go without a handler: they
// claim their ids and do nothing (a message counts as handled).
#pragma once

#include "host/api/IHOXCommandState.h"
#include "host/api/IHOXMessage.h"
#include "hostclient/EventTable.h"
#include "hostclient/EventTrigger.h"
#include "hostclient/HOXEventHandlerBase.h"
#include "hostclient/TableEntryAction.h"

#include <cstring>
#include <tuple>
#include <type_traits>

namespace EventTableDetail {

// Copies the member pointer's raw bytes into the entry, which drops its type. The class and
// signature survive only in the invoker or unpacker stored beside it, so both must be chosen from
// the same handler.
template <class Pmf> EventHandlerSlot StoreHandler(Pmf handler) noexcept
{
    static_assert(sizeof(Pmf) <= sizeof(EventHandlerSlot));
    // Zeroed first, because a member pointer may be shorter than the 32 bytes and would leave the
    // tail undefined.
    EventHandlerSlot slot{};
    std::memcpy(slot.bytes, &handler, sizeof handler);
    return slot;
}

// Pmf must be exactly the type given to StoreHandler. The bytes carry no type, so the compiler
// cannot notice a mismatch, and the size of a member pointer can differ between classes.
template <class Pmf> Pmf LoadHandler(const EventTableEntry& entry) noexcept
{
    Pmf handler;
    std::memcpy(&handler, entry.handler.bytes, sizeof handler);
    return handler;
}

// Walks a data record field by field and keeps only the current offset. It knows no length: the
// handler's parameter list alone decides how far it reads, so that list must fit the record the
// sender fills. A null record is acceptable as long as nothing is read from it.
class RecordReader {
public:
    explicit RecordReader(const void* record) noexcept : mBytes(static_cast<const unsigned char*>(record)) {}

    template <class Field> Field Read() noexcept
    {
        using F = std::remove_cv_t<Field>;
        static_assert(!std::is_reference_v<Field>, "record fields are passed by value");
        static_assert(std::is_trivially_copyable_v<F>);
        // Size alone selects this branch, so a double or an 8-byte struct is copied as it is.
        // Types of 4 bytes or less must be integers or enums, which rules out float.
        if constexpr (sizeof(F) == 8) {
            F value;
            Take(&value, 8);
            return value;
        } else {
            static_assert(std::is_integral_v<F> || std::is_enum_v<F>, "record fields are 32-bit or 64-bit words");
            static_assert(sizeof(F) <= 4);
            std::int32_t word;
            Take(&word, 4);
            // The whole word decides a bool, so 256 reads as true although its low byte is 0.
            // Other small types keep the low bits: 0x00012345 read as a WORD gives 0x2345.
            if constexpr (std::is_same_v<F, bool>)
                return word != 0;
            else
                return static_cast<F>(word);
        }
    }

private:
    void Take(void* target, std::size_t width) noexcept
    {
        // Rounds the offset up to a multiple of the width. For the fields DWORD, pointer, bool:
        // the DWORD is read at 0 and leaves 4; the pointer moves to (4 + 7) / 8 * 8 = 8 and leaves
        // 16; the bool is read at 16 and leaves 20.
        mOffset = (mOffset + width - 1) / width * width;
        std::memcpy(target, mBytes + mOffset, width);
        mOffset += width;
    }

    const unsigned char* mBytes;
    std::size_t mOffset = 0;
};

// Rebuilds the handler's type from the template arguments, reads one field per parameter and makes
// the call. Its address is stored in the entry as a plain EventUnpacker, which lets invokers
// without any knowledge of T call it.
template <class T, class R, class... Args>
LONG UnpackAndCall(const EventTableEntry& entry, HOXEventHandlerBase* owner, const void* record)
{
    auto handler = LoadHandler<R (T::*)(Args...)>(entry);
    // Tested before the record, so an entry with a null handler answers 0 even when there is no
    // data.
    if (handler == nullptr)
        return 0;
    if constexpr (sizeof...(Args) > 0) {
        // Parameters cannot be filled from a null record. The result is 1 rather than 0, because 0
        // would report a message as handled.
        if (record == nullptr)
            return 1;
    }
    RecordReader reader(record);
    // Braces read the fields in order.
    std::tuple<std::remove_cv_t<Args>...> fields{reader.Read<Args>()...};
    // Valid only if owner is the object in whose class's table the entry was found; FindInOwnTable
    // supplies that pair. T must derive from HOXEventHandlerBase, and not virtually, for the
    // downcast to compile.
    T* object = static_cast<T*>(owner);
    if constexpr (std::is_void_v<R>) {
        std::apply([&](auto... field) { (object->*handler)(field...); }, fields);
        return 0;
    } else {
        // The handler's result is narrowed to LONG, so a wider return type would lose its upper
        // bits.
        return static_cast<LONG>(std::apply([&](auto... field) { return (object->*handler)(field...); }, fields));
    }
}

// Commands carry no arguments and their handlers return nothing, so the call data is ignored and
// the answer is 0 with or without a handler.
template <class T> LONG InvokeCommandHandler(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall&)
{
    if (auto handler = LoadHandler<void (T::*)()>(entry))
        (static_cast<T*>(owner)->*handler)();
    return 0;
}

template <class T>
LONG InvokeCommandStateHandler(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call)
{
    // InvokeCommand brings no state object.
    if (call.state == nullptr)
        return E_POINTER;
    // A null handler still answers 0; only a missing state object is reported as an error.
    if (auto handler = LoadHandler<void (T::*)(IHOXCommandState*)>(entry))
        (static_cast<T*>(owner)->*handler)(call.state);
    return 0;
}

// Passes the id along with both arguments, so one handler can serve several entries and tell them
// apart by id. Without a handler it answers S_FALSE, not the 0 that the other invokers give.
template <class T>
LONG InvokeInvokeCommandHandler(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call)
{
    auto handler = LoadHandler<LONG (T::*)(DWORD, LONG_PTR, LONG_PTR)>(entry);
    return handler != nullptr ? (static_cast<T*>(owner)->*handler)(call.id, call.argument, call.value) : S_FALSE;
}

// For handlers that want the message itself: no payload is fetched and nothing is unpacked. The
// handler receives call.message as it came, so it has to cope with null if a caller can send that.
template <class T>
LONG InvokeMessageObjectHandler(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call)
{
    auto handler = LoadHandler<LONG (T::*)(IHOXMessage*)>(entry);
    return handler != nullptr ? (static_cast<T*>(owner)->*handler)(call.message) : 0;
}

// The next three do not depend on the table's class, so they are ordinary functions with one
// definition instead of templates.
LONG InvokeObserverUnpacker(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call);
LONG InvokePayloadUnpacker(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call);
LONG InvokeNothing(const EventTableEntry& entry, HOXEventHandlerBase* owner, const EventCall& call);

// Builds an entry in its unresolved state: both slots receive id sources, to be called at the
// table's first lookup or walk. Nothing is asked here, so a table can be built before its ids can
// be known.
inline EventTableEntry MakeEntry(BYTE kind, WORD form, IdSource id, IdSource rangeEnd, EventInvoker invoker,
                                 EventUnpacker unpacker, EventHandlerSlot handler) noexcept
{
    EventTableEntry entry{kind, 0, form, 0, {}, {}, invoker, unpacker, handler};
    entry.id.source = id;
    entry.rangeEnd.source = rangeEnd;
    return entry;
}

// One table owner's FindEntry: the entry and this object as its owner.
inline const EventTableEntry* FindInOwnTable(EventTableEntry* table, HOXEventHandlerBase* self,
                                             const EventTrigger& trigger, HOXEventHandlerBase*& owner)
{
    const EventTableEntry* entry = FindEventTableEntry(table, trigger);
    // On a miss the owner stays untouched, so a caller can go on to the base's table and let that
    // set it.
    if (entry != nullptr)
        owner = self;
    return entry;
}

} // namespace EventTableDetail

// T is deduced from the handler. For an inherited handler, &Derived::F has the type of a pointer
// to a member of the base that declares it, so T is that base and the invoker casts the owner to
// it.
template <class T> EventTableEntry CommandEntry(IdSource id, void (T::*handler)())
{
    return EventTableDetail::MakeEntry(EventKind::kCommand, EventForm::kSingleId, id, nullptr,
                                       &EventTableDetail::InvokeCommandHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

// Ids first <= id < end.
template <class T> EventTableEntry CommandRangeEntry(IdSource first, IdSource end, void (T::*handler)())
{
    return EventTableDetail::MakeEntry(EventKind::kCommand, EventForm::kIdRange, first, end,
                                       &EventTableDetail::InvokeCommandHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

// Uses a kind of its own, so a command and its state can share an id in one table without hiding
// each other.
template <class T> EventTableEntry CommandStateEntry(IdSource id, void (T::*handler)(IHOXCommandState*))
{
    return EventTableDetail::MakeEntry(EventKind::kCommandState, EventForm::kSingleId, id, nullptr,
                                       &EventTableDetail::InvokeCommandStateHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

template <class T>
EventTableEntry CommandStateRangeEntry(IdSource first, IdSource end, void (T::*handler)(IHOXCommandState*))
{
    return EventTableDetail::MakeEntry(EventKind::kCommandState, EventForm::kIdRange, first, end,
                                       &EventTableDetail::InvokeCommandStateHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

// The handler's parameter list becomes the record layout, so changing a parameter's type or
// position changes which bytes are read. The form is 0 because observer events are matched by id
// alone.
template <class T, class R, class... Args> EventTableEntry ObserverEventEntry(IdSource id, R (T::*handler)(Args...))
{
    return EventTableDetail::MakeEntry(
        EventKind::kObserverEvent, 0, id, nullptr, &EventTableDetail::InvokeObserverUnpacker,
        &EventTableDetail::UnpackAndCall<T, R, Args...>, EventTableDetail::StoreHandler(handler));
}

// Claims the id without a handler. The search ends at the first match, so later entries for this
// event, and those in a base's table, are not reached.
inline EventTableEntry ObserverEventEntry(IdSource id)
{
    return EventTableDetail::MakeEntry(EventKind::kObserverEvent, 0, id, nullptr, &EventTableDetail::InvokeNothing,
                                       nullptr, {});
}

// The mask becomes the low half of the compare mask. With id 0x00051200 and mask 0xFF00, ids are
// compared under 0xFFFFFF00: 0x00051234 matches and 0x00051300 does not. Mask 0 takes every id
// with the same upper half.
template <class T> EventTableEntry MaskedMessageEventEntry(IdSource id, WORD mask, LONG (T::*handler)(IHOXMessage*))
{
    return EventTableDetail::MakeEntry(EventKind::kMessageEvent, mask, id, nullptr,
                                       &EventTableDetail::InvokeMessageObjectHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

// Takes the remaining signatures and fills their parameters from the message's payload. A handler
// whose sole parameter is IHOXMessage* fits both overloads; the one above is more specialized and
// wins, so the message is not mistaken for a payload field.
template <class T, class... Args>
EventTableEntry MaskedMessageEventEntry(IdSource id, WORD mask, LONG (T::*handler)(Args...))
{
    return EventTableDetail::MakeEntry(
        EventKind::kMessageEvent, mask, id, nullptr, &EventTableDetail::InvokePayloadUnpacker,
        &EventTableDetail::UnpackAndCall<T, LONG, Args...>, EventTableDetail::StoreHandler(handler));
}

// Exactly the one id.
template <class T, class... Args> EventTableEntry MessageEventEntry(IdSource id, LONG (T::*handler)(Args...))
{
    // Overload resolution on the handler's type picks between the message object and the payload
    // here too.
    return MaskedMessageEventEntry(id, EventForm::kExactId, handler);
}

// The stored invoker returns 0 without looking at the message, so the sender sees it as handled.
inline EventTableEntry MessageEventEntry(IdSource id)
{
    return EventTableDetail::MakeEntry(EventKind::kMessageEvent, EventForm::kExactId, id, nullptr,
                                       &EventTableDetail::InvokeNothing, nullptr, {});
}

// The kind is the caller's choice and is not checked here. It has to be one of the InvokeCommand
// kinds: the invoker expects their arguments, and a kind outside HasIds would never have its id
// resolved.
template <class T>
EventTableEntry InvokeCommandEntry(BYTE kind, IdSource id, LONG (T::*handler)(DWORD, LONG_PTR, LONG_PTR))
{
    return EventTableDetail::MakeEntry(kind, EventForm::kSingleId, id, nullptr,
                                       &EventTableDetail::InvokeInvokeCommandHandler<T>, nullptr,
                                       EventTableDetail::StoreHandler(handler));
}

// Needs a base that declares both functions virtual, since they are marked override. The last
// declaration has no semicolon; the one written after the macro completes it.
#define HOX_DECLARE_EVENT_TABLE()                                                                                      \
private:                                                                                                               \
    static EventTableEntry sEventTable[];                                                                              \
                                                                                                                       \
public:                                                                                                                \
    /* The entries from the header to the end entry, as resolution leaves them. */                                     \
    static const EventTableEntry* EventTableEntries() noexcept                                                         \
    {                                                                                                                  \
        return sEventTable;                                                                                            \
    }                                                                                                                  \
    const EventTableEntry* FindEntry(const EventTrigger& trigger, HOXEventHandlerBase*& owner) override;               \
    void ForEachEntry(TableEntryAction& action) override

// Defines both overrides, then opens the array and writes the header, so entries follow directly,
// each with a comma after it, the last one included. The entry functions are not constexpr, so the
// array may be filled only during static initialization; no lookup should run before that.
#define HOX_BEGIN_EVENT_TABLE(Class)                                                                                   \
    const EventTableEntry* Class::FindEntry(const EventTrigger& trigger, HOXEventHandlerBase*& owner)                  \
    {                                                                                                                  \
        return EventTableDetail::FindInOwnTable(sEventTable, this, trigger, owner);                                    \
    }                                                                                                                  \
    void Class::ForEachEntry(TableEntryAction& action)                                                                 \
    {                                                                                                                  \
        ForEachEventTableEntry(sEventTable, action);                                                                   \
    }                                                                                                                  \
    EventTableEntry Class::sEventTable[] = {EventTableHeader(),

// The base is called by qualified name, which avoids a virtual call back into this class. When the
// base's table matches, it sets the owner to this same object. A walk hands the action this
// table's header and entries and then whatever the base walks, so an action can meet more than one
// header.
#define HOX_BEGIN_EVENT_TABLE_WITH_BASE(Class, Base)                                                                   \
    const EventTableEntry* Class::FindEntry(const EventTrigger& trigger, HOXEventHandlerBase*& owner)                  \
    {                                                                                                                  \
        if (const EventTableEntry* entry = EventTableDetail::FindInOwnTable(sEventTable, this, trigger, owner))        \
            return entry;                                                                                              \
        return Base::FindEntry(trigger, owner);                                                                        \
    }                                                                                                                  \
    void Class::ForEachEntry(TableEntryAction& action)                                                                 \
    {                                                                                                                  \
        ForEachEventTableEntry(sEventTable, action);                                                                   \
        Base::ForEachEntry(action);                                                                                    \
    }                                                                                                                  \
    EventTableEntry Class::sEventTable[] = {EventTableHeader(),

// Written with a semicolon after it.
#define HOX_END_EVENT_TABLE()                                                                                          \
    EventTableEnd()                                                                                                    \
    }
