// Puts messages on their way: every framework-client object has one. A handler's sender
// targets the root of its handler tree, so a message sent from any handler starts at the root
// and travels down the hooks. Sending answers HRESULTs and throws nothing.
#pragma once

#include "platform/win32/WinTypes.h"

struct IHOXMessage;
struct IMessageHandler;

// What a sender is given to build a message: id and flags, then (MessageRecordOf) the
// payload in the layout that the id's receivers expect.
struct MessageRecord {
    DWORD id;
    DWORD flags;
};

template <class PayloadType> struct MessageRecordOf : MessageRecord {
    PayloadType payload;
};

// Message flags that the module reads or sets.
namespace MessageFlag {
// Not to be handled by the handler whose sender sent it.
inline constexpr DWORD kNotForSender = 0x8;
// The message carries a view target.
inline constexpr DWORD kViewTarget = 0x40;
} // namespace MessageFlag

class HOXMessageSender {
public:
    HOXMessageSender() = default;
    HOXMessageSender(const HOXMessageSender&) = delete;
    HOXMessageSender& operator=(const HOXMessageSender&) = delete;
    // Releases the held target.
    virtual ~HOXMessageSender();

    // Delivers through the framework's dispatcher, the message marked with this sender for
    // exactly the time of the delivery. The delivery's result, or E_FAIL when the sender is
    // disabled, has no target or there is no dispatcher.
    virtual HRESULT Send(IMessageHandler* target, IHOXMessage* message);
    // Forgets the target; S_OK. (One override serves a derived interface's Detach as well.)
    virtual HRESULT Detach();

    // Drops the held target, then targets handler, holding a reference when hold is true.
    void SetTarget(IMessageHandler* handler, bool hold);
    IMessageHandler* Target() const noexcept { return mTarget; }
    // Keeps a reference to the message while it is sent.
    HRESULT SendTo(IMessageHandler* target, IHOXMessage* message);
    // Builds the message through the framework's message service (the record's flags OR
    // extraFlags) and sends it to this sender's target. A message that cannot be built is not
    // sent: the service's failure is the answer.
    HRESULT SendMessage(const MessageRecord& record, DWORD extraFlags = 0)
    {
        return BuildAndSend(record, nullptr, 0, nullptr, extraFlags);
    }
    template <class PayloadType> HRESULT SendMessage(const MessageRecordOf<PayloadType>& record, DWORD extraFlags = 0)
    {
        return BuildAndSend(record, &record.payload, sizeof(PayloadType), nullptr, extraFlags);
    }
    // As SendMessage, the message built on the given base message.
    HRESULT SendMessageEx(const MessageRecord& record, IHOXMessage* baseMessage, DWORD extraFlags = 0)
    {
        return BuildAndSend(record, nullptr, 0, baseMessage, extraFlags);
    }
    template <class PayloadType>
    HRESULT SendMessageEx(const MessageRecordOf<PayloadType>& record, IHOXMessage* baseMessage, DWORD extraFlags = 0)
    {
        return BuildAndSend(record, &record.payload, sizeof(PayloadType), baseMessage, extraFlags);
    }

    bool IsEnabled() const noexcept { return mEnabled; }
    // A disabled sender refuses to send.
    void Enable(bool enabled) noexcept { mEnabled = enabled; }

    // The mark that a message carries while this sender delivers it.
    void* SenderMark() noexcept { return this; }
    // Whether the message carries kNotForSender and this sender sent it.
    bool SentHereNotForSender(IHOXMessage* message);

protected:
    IMessageHandler* mTarget = nullptr;
    IMessageHandler* mHeldTarget = nullptr;
    bool mEnabled = true;

private:
    HRESULT BuildAndSend(const MessageRecord& record, const void* payload, ULONG payloadSize, IHOXMessage* baseMessage,
                         DWORD extraFlags);
};
