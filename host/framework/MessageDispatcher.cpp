/*
 * Delivers a message synchronously to one target and keeps a bounded log of deliveries. Deliver
 * logs an entry through Begin, calls the target, then stores the outcome through Finish, which
 * finds the entry by sequence number. The lock covers only the log and is not held while the
 * target runs, so a target may deliver further messages from its handler.
 */
#include "host/framework/MessageDispatcher.h"

#include "host/framework/HOXMessage.h"

#include <algorithm>
#include <new>

namespace Hox {

MessageDispatcher* MessageDispatcher::Create()
{
    return new MessageDispatcher;
}

HRESULT MessageDispatcher::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXMessageDispatcher) {
        *object = static_cast<IHOXMessageDispatcher*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MessageDispatcher::AddRef()
{
    return ++mReferences;
}

ULONG MessageDispatcher::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MessageDispatcher::Deliver(IHOXMessage* message, IMessageHandler* target)
{
    if (message == nullptr || target == nullptr)
        return E_POINTER;
    // Both stay alive while the target works, whatever it releases meanwhile.
    message->AddRef();
    target->AddRef();
    HRESULT result = E_FAIL;
    try {
        std::uint64_t sequence = Begin(message, target);
        // The inner try turns a throwing handler into E_FAIL and still lets Finish close the
        // entry.
        try {
            result = target->HandleMessage(message);
        } catch (...) {
            result = E_FAIL;
        }
        Finish(sequence, result);
    } catch (const std::bad_alloc&) {
        result = E_OUTOFMEMORY; // the log could not take the delivery; nothing was delivered
    } catch (...) {
        result = E_FAIL;
    }
    target->Release();
    message->Release();
    return result;
}

std::uint64_t MessageDispatcher::Begin(IHOXMessage* message, IMessageHandler* target)
{
    // The message is questioned before the lock is taken, so its code does not run under the lock.
    // The target is logged as an address without a reference.
    Delivery delivery;
    message->GetId(&delivery.id);
    message->GetFlags(&delivery.flags);
    if (HOXMessage* own = HOXMessage::FromInterface(message))
        delivery.sender = own->Sender();
    delivery.target = target;
    std::lock_guard guard(mLock);
    delivery.sequence = ++mSequence;
    mLog.push_back(delivery);
    // The oldest entry makes way, even if its delivery is still running.
    if (mLog.size() > kLogLimit)
        mLog.pop_front();
    return delivery.sequence;
}

void MessageDispatcher::Finish(std::uint64_t sequence, LONG result)
{
    std::lock_guard guard(mLock);
    // Deliveries nested inside this one came later, so it is found from the back.
    auto entry = std::find_if(mLog.rbegin(), mLog.rend(),
                              [sequence](const Delivery& delivery) { return delivery.sequence == sequence; });
    // The entry may be gone, pushed out by newer ones or cleared meanwhile; the result is then
    // simply not logged. With 5 running and 6 and 7 nested in it, finishing 5 passes over 7 and 6
    // first.
    if (entry != mLog.rend()) {
        entry->finished = true;
        entry->result = result;
    }
}

// A copy taken under the lock; it may include deliveries that Finish has not marked yet.
std::vector<Delivery> MessageDispatcher::Deliveries() const
{
    std::lock_guard guard(mLock);
    return {mLog.begin(), mLog.end()};
}

void MessageDispatcher::ClearDeliveries()
{
    std::lock_guard guard(mLock);
    // The sequence counter runs on, so a delivery that was running during the clear cannot mark a
    // later entry as its own.
    mLog.clear();
}

} // namespace Hox
