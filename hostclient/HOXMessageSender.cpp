/*
 * A send runs from BuildAndSend, which makes the message, through SendTo to the virtual Send,
 * which marks it with this object's address and hands it to the dispatcher. While the delivery
 * runs, SentHereNotForSender can recognise the message by that mark. mTarget is where built
 * messages go; mHeldTarget is non-null only when SetTarget took a reference.
 */
#include "hostclient/HOXMessageSender.h"

#include "host/api/IHOXMessageDispatcher.h"
#include "host/api/IHOXMessageService.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HResultFromException.h"

namespace {

// Clears the sender mark however the delivery ends.
class SenderMarkGuard {
public:
    // Takes no reference, so the caller must keep the message alive until the guard is gone.
    SenderMarkGuard(IHOXMessage* message, void* sender) : mMessage(message) { mMessage->SetSender(sender); }
    SenderMarkGuard(const SenderMarkGuard&) = delete;
    SenderMarkGuard& operator=(const SenderMarkGuard&) = delete;
    ~SenderMarkGuard() { mMessage->SetSender(nullptr); }

private:
    IHOXMessage* mMessage;
};

} // namespace

HOXMessageSender::~HOXMessageSender()
{
    SetTarget(nullptr, false);
}

HRESULT HOXMessageSender::Send(IMessageHandler* target, IHOXMessage* message)
{
    if (!mEnabled)
        return E_FAIL;
    if (message == nullptr)
        return E_POINTER;
    if (target == nullptr)
        return E_FAIL;
    // Held until the mark is cleared, even if a receiver drops the last other reference during
    // delivery.
    message->AddRef();
    HRESULT hr = E_FAIL;
    try {
        if (IHOXMessageDispatcher* dispatcher = GetMessageDispatcher()) {
            // Scoped inside the try, so the mark is cleared before the Release below, also when
            // Deliver throws.
            SenderMarkGuard mark(message, SenderMark());
            hr = dispatcher->Deliver(message, target);
        }
    } catch (...) {
        hr = HResultFromException();
    }
    message->Release();
    return hr;
}

bool HOXMessageSender::SentHereNotForSender(IHOXMessage* message)
{
    if (message == nullptr)
        return false;
    DWORD flags = 0;
    // Flags 0x48 & 0x8 give 0x8 and go on to the sender check; 0x40 & 0x8 give 0 and end here.
    // Unreadable flags count as not set.
    if (FAILED(message->GetFlags(&flags)) || (flags & MessageFlag::kNotForSender) == 0)
        return false;
    BOOL sentBy = FALSE;
    return SUCCEEDED(message->IsSentBy(SenderMark(), &sentBy)) && sentBy != FALSE;
}

HRESULT HOXMessageSender::Detach()
{
    SetTarget(nullptr, false);
    return S_OK;
}

void HOXMessageSender::SetTarget(IMessageHandler* handler, bool hold)
{
    // The new handler gets its reference before the old one loses its own, so setting the same
    // held handler again cannot destroy it. Without hold, the caller must keep the handler alive
    // or clear the target.
    IMessageHandler* held = mHeldTarget;
    mHeldTarget = nullptr;
    mTarget = handler;
    if (hold && handler != nullptr) {
        handler->AddRef();
        mHeldTarget = handler;
    }
    // Released last: the release may reach back into this object.
    if (held != nullptr)
        held->Release();
}

HRESULT HOXMessageSender::SendTo(IMessageHandler* target, IHOXMessage* message)
{
    if (message == nullptr)
        return E_POINTER;
    message->AddRef();
    HRESULT hr = Send(target, message);
    message->Release();
    return hr;
}

HRESULT HOXMessageSender::BuildAndSend(const MessageRecord& record, const void* payload, ULONG payloadSize,
                                       IHOXMessage* baseMessage, DWORD extraFlags)
{
    IHOXMessage* message = nullptr;
    try {
        IHOXMessageService* service = GetMessageService();
        if (service == nullptr)
            return E_FAIL;
        // Flags are joined bit by bit: 0x40 with extra 0x8 makes 0x48.
        HRESULT hr = service->CreateMessage(record.id, record.flags | extraFlags, 0, baseMessage, payload, payloadSize,
                                            &message);
        if (FAILED(hr)) {
            // Whatever came back with a failure is not a message to send.
            if (message != nullptr)
                message->Release();
            return hr;
        }
    } catch (...) {
        return HResultFromException();
    }
    if (message == nullptr)
        return E_FAIL;
    // The reference from CreateMessage is owned here and given up once the send returns, whatever
    // its result.
    HRESULT hr = SendTo(mTarget, message);
    message->Release();
    return hr;
}
