// A host subject: it keeps each observer once, as the host's subjects do, notes every attach
// in order, and tells a test's event to the observers attached for it, in the order they came.
#pragma once

#include "FakeComBasics.h"
#include "host/api/IObserver.h"
#include "host/api/ISubject.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace ScheduleFakes {

class FakeSubject : public ISubject {
public:
    struct Attachment {
        IObserver* observer;
        DWORD eventId; // 0 for all events
        bool allEvents;
    };

    std::vector<IObserver*> attached;    // each observer once
    std::vector<Attachment> attachments; // every attach, in order
    LONG references = 0;

    // The events asked for one by one, in order.
    std::vector<DWORD> Events() const
    {
        std::vector<DWORD> events;
        for (const Attachment& attachment : attachments) {
            if (!attachment.allEvents)
                events.push_back(attachment.eventId);
        }
        return events;
    }

    // The event reaches each observer still attached for it once, in the order they attached.
    void Notify(DWORD eventId)
    {
        std::uint64_t record[4] = {};
        std::vector<IObserver*> told;
        for (const Attachment& attachment : attachments) {
            if (!attachment.allEvents && attachment.eventId != eventId)
                continue;
            if (!IsAttached(attachment.observer) ||
                std::find(told.begin(), told.end(), attachment.observer) != told.end())
                continue;
            told.push_back(attachment.observer);
            attachment.observer->Notify(nullptr, eventId, 0, record);
        }
    }

    SCHEDULE_FAKE_NO_INTERFACES
    SCHEDULE_FAKE_COUNTING
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD) override { return S_FALSE; }
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override { return Keep({observer, 0, true}); }
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override
    {
        auto at = std::find(attached.begin(), attached.end(), observer);
        if (at == attached.end())
            return S_FALSE;
        attached.erase(at);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG) override
    {
        return Keep({observer, eventId, false});
    }

private:
    bool IsAttached(IObserver* observer) const
    {
        return std::find(attached.begin(), attached.end(), observer) != attached.end();
    }
    HRESULT Keep(const Attachment& attachment)
    {
        attachments.push_back(attachment);
        if (!IsAttached(attachment.observer))
            attached.push_back(attachment.observer);
        return S_OK;
    }
};

} // namespace ScheduleFakes
