// Triggers select the table entry for an event: only entries of the trigger's kind are asked,
// in table order, and the first that matches wins.
#pragma once

#include "hostclient/EventTableEntry.h"

class EventTrigger {
public:
    virtual BYTE kind() const noexcept = 0;
    virtual bool Match(const EventTableEntry& entry) const noexcept = 0;

protected:
    ~EventTrigger() = default;
};

// Commands, command states and the InvokeCommand kinds: a single id or an id range.
class CommandTrigger final : public EventTrigger {
public:
    CommandTrigger(BYTE kind, DWORD commandId) noexcept : mKind(kind), mCommandId(commandId) {}
    BYTE kind() const noexcept override { return mKind; }
    bool Match(const EventTableEntry& entry) const noexcept override;

private:
    BYTE mKind;
    DWORD mCommandId;
};

class ObserverEventTrigger final : public EventTrigger {
public:
    explicit ObserverEventTrigger(DWORD eventId) noexcept : mEventId(eventId) {}
    BYTE kind() const noexcept override { return EventKind::kObserverEvent; }
    bool Match(const EventTableEntry& entry) const noexcept override;

private:
    DWORD mEventId;
};

// The entry's form is the low half of the mask; the class number always has to agree.
class MsgEventTrigger final : public EventTrigger {
public:
    MsgEventTrigger(DWORD messageId, DWORD messageFlags) noexcept : mMessageId(messageId), mMessageFlags(messageFlags)
    {
    }
    BYTE kind() const noexcept override { return EventKind::kMessageEvent; }
    bool Match(const EventTableEntry& entry) const noexcept override;
    DWORD MessageFlags() const noexcept { return mMessageFlags; }

private:
    DWORD mMessageId;
    DWORD mMessageFlags;
};
