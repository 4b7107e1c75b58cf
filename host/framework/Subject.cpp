/*
 * Keeps a list of attachments, one per observer, and calls the observers that cover an event.
 * Attach and AttachForEvent meet in AttachFor, which adds an attachment or widens the one there
 * is. Notify copies the matching attachments under the lock, releases it, and asks StillCovers
 * again before each call. Serial numbers tie the copy to the list, because an observer's address
 * alone could belong to a later attachment.
 */
#include "host/framework/Subject.h"

#include "host/framework/Guarded.h"
#include "host/framework/ObserverRegistry.h"
#include "host/framework/RoundCopy.h"

#include <algorithm>

namespace Hox {

bool Subject::Attachment::Covers(DWORD eventId) const
{
    return allEvents || std::find(events.begin(), events.end(), eventId) != events.end();
}

Subject* Subject::Create(ObserverRegistry* registry, IUnknown* source)
{
    return new Subject(registry, source);
}

Subject::Subject(ObserverRegistry* registry, IUnknown* source) : mRegistry(registry), mSource(source)
{
    // Last in construction: once listed, the registry may call DetachIf from another thread, which
    // needs the lock and the list already initialized.
    if (mRegistry != nullptr)
        mRegistry->AddSubject(this);
}

Subject::~Subject()
{
    // The members are still alive while this runs, so a registry walk that is under way can finish
    // with this subject before it leaves the list.
    if (mRegistry != nullptr)
        mRegistry->RemoveSubject(this);
}

HRESULT Subject::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_ISubject) {
        *object = static_cast<ISubject*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG Subject::AddRef()
{
    return ++mReferences;
}

ULONG Subject::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT Subject::QueryEvent(DWORD eventId)
{
    std::lock_guard guard(mLock);
    bool covered = std::any_of(mAttachments.begin(), mAttachments.end(),
                               [eventId](const Attachment& attachment) { return attachment.Covers(eventId); });
    return covered ? S_OK : S_FALSE;
}

HRESULT Subject::Attach(IObserver* observer)
{
    return AttachFor(observer, true, 0);
}

HRESULT Subject::AttachForEvent(IObserver* observer, DWORD eventId, LONG /*reserved*/)
{
    return AttachFor(observer, false, eventId);
}

HRESULT Subject::AttachFor(IObserver* observer, bool allEvents, DWORD eventId)
{
    if (observer == nullptr)
        return E_POINTER;
    return Guarded([&] {
        std::lock_guard guard(mLock);
        auto known = std::find_if(mAttachments.begin(), mAttachments.end(),
                                  [observer](const Attachment& attachment) { return attachment.observer == observer; });
        // An observer has at most one attachment, so it is called once per notification however
        // often it attached. Attaching for 7 and then for 9 leaves one attachment with the events
        // 7 and 9, at its first place in the order.
        if (known == mAttachments.end()) {
            Attachment attachment{mNextSerial++, observer, allEvents, {}};
            if (!allEvents)
                attachment.events.push_back(eventId);
            mAttachments.push_back(std::move(attachment));
        } else if (allEvents) {
            // The single events stay in the list but no longer matter, as Covers looks at this
            // flag first.
            known->allEvents = true;
        } else if (!known->Covers(eventId)) {
            known->events.push_back(eventId);
        }
        return S_OK;
    });
}

HRESULT Subject::Detach(IObserver* observer)
{
    if (observer == nullptr)
        return E_POINTER;
    std::lock_guard guard(mLock);
    auto known = std::find_if(mAttachments.begin(), mAttachments.end(),
                              [observer](const Attachment& attachment) { return attachment.observer == observer; });
    if (known == mAttachments.end())
        return S_FALSE;
    // Takes all the observer's events with it. If it attaches again, it gets a new serial and goes
    // to the end of the order.
    mAttachments.erase(known);
    return S_OK;
}

bool Subject::StillCovers(std::uint64_t serial, DWORD eventId) const
{
    // Takes the lock itself, so Notify must have released it before asking.
    std::lock_guard guard(mLock);
    auto known = std::find_if(mAttachments.begin(), mAttachments.end(),
                              [serial](const Attachment& attachment) { return attachment.serial == serial; });
    return known != mAttachments.end() && known->Covers(eventId);
}

std::size_t Subject::Notify(DWORD eventId, const void* data)
{
    // Room is asked for every attachment, although fewer may cover the event, so Add below cannot
    // exceed it.
    std::unique_lock guard(mLock);
    // A subject has a few observers: their copy for the round stays on the stack.
    RoundCopy<std::pair<std::uint64_t, IObserver*>, 16> called(mAttachments.size());
    for (const Attachment& attachment : mAttachments) {
        if (attachment.Covers(eventId))
            called.Add({attachment.serial, attachment.observer});
    }
    guard.unlock();
    // No lock while observers run: they may attach and detach, here or elsewhere.
    std::size_t count = 0;
    for (const auto& [serial, observer] : called) {
        // If A, B and C are attached and A's call detaches B and attaches D, then B is skipped, C
        // is called, D waits for the next notification, and the count is 2. Should B attach again
        // during the round, its new serial does not match the copied one, so it waits as well.
        if (!StillCovers(serial, eventId))
            continue;
        // Counted before the call, so an observer that throws is included.
        ++count;
        try {
            observer->Notify(mSource, eventId, 0, data);
        } catch (...) {
            // An observer's failure is its own; the others are still told.
        }
    }
    return count;
}

std::vector<IObserver*> Subject::ObserversOf(DWORD eventId) const
{
    std::vector<IObserver*> observers;
    std::lock_guard guard(mLock);
    for (const Attachment& attachment : mAttachments) {
        if (attachment.Covers(eventId))
            observers.push_back(attachment.observer);
    }
    return observers;
}

std::size_t Subject::DetachIf(const std::function<bool(IObserver*)>& matches)
{
    std::lock_guard guard(mLock);
    // `matches` runs under this subject's lock, and under the registry's too when the registry
    // calls, so it must not attach, detach or notify here. The attachments that stay keep their
    // order.
    auto kept = std::remove_if(mAttachments.begin(), mAttachments.end(),
                               [&matches](const Attachment& attachment) { return matches(attachment.observer); });
    std::size_t removed = static_cast<std::size_t>(mAttachments.end() - kept);
    mAttachments.erase(kept, mAttachments.end());
    return removed;
}

} // namespace Hox
