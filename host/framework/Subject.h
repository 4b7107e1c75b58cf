// A subject that observers watch: something of the host that has events. Observers attach for
// one event id or for all of them; Notify calls them in the order of their first attachment.
// A subject holds no reference on its observers: an observer leaves when it goes away
// (IHOXObserverRegistry::RemoveObserver), so that no cycle keeps it alive.
#pragma once

#include "host/api/IObserver.h"
#include "host/api/ISubject.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <vector>

namespace Hox {

class ObserverRegistry;

class Subject final : public ISubject {
public:
    // A new subject with one reference, the caller's, known to the registry (when one is given)
    // for as long as it lives. Observers are told that `source` notifies; the subject keeps no
    // reference on it, as the source owns the subject.
    static Subject* Create(ObserverRegistry* registry, IUnknown* source);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // S_OK when an observer is attached for the event, S_FALSE otherwise.
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override;
    // For every event. Attaching again what is attached already changes nothing.
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override;
    // From every event; S_FALSE when the observer was not attached.
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved) override;

    // Calls IObserver::Notify (source, event id, 0, data) on each observer attached for the
    // event, over the list as it was when the notification began: observers attached meanwhile
    // wait for the next one, observers detached meanwhile are skipped. Answers how many were
    // called.
    std::size_t Notify(DWORD eventId, const void* data);
    // The observers that a notification of the event would call, in order; no reference added.
    std::vector<IObserver*> ObserversOf(DWORD eventId) const;
    // Detaches every observer for which `matches` is true; answers how many.
    std::size_t DetachIf(const std::function<bool(IObserver*)>& matches);

private:
    struct Attachment {
        std::uint64_t serial; // tells a later attachment at a reused address apart
        IObserver* observer;
        bool allEvents;
        std::vector<DWORD> events;
        bool Covers(DWORD eventId) const;
    };

    Subject(ObserverRegistry* registry, IUnknown* source);
    ~Subject();

    HRESULT AttachFor(IObserver* observer, bool allEvents, DWORD eventId);
    bool StillCovers(std::uint64_t serial, DWORD eventId) const;

    std::atomic<ULONG> mReferences{1};
    ObserverRegistry* const mRegistry;
    IUnknown* const mSource;
    mutable std::mutex mLock;
    std::uint64_t mNextSerial = 1;
    std::vector<Attachment> mAttachments;
};

} // namespace Hox
