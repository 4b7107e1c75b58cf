// The framework's message dispatcher. Deliver hands the message to the target's HandleMessage
// and answers what that answered; the dispatcher keeps a log of its deliveries, in the order
// in which they started, for the host's tests and scenarios to read.
#pragma once

#include "host/api/IHOXMessageDispatcher.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <vector>

namespace Hox {

struct Delivery {
    std::uint64_t sequence = 0; // counts every delivery of the process, from 1
    DWORD id = 0;
    DWORD flags = 0;
    const void* sender = nullptr; // the sender mark while it was delivered
    const void* target = nullptr; // an address only: the target may be gone
    bool finished = false;        // false while the target still handles it
    LONG result = 0;
};

class MessageDispatcher final : public IHOXMessageDispatcher {
public:
    // The log keeps the latest deliveries; an unattended run delivers without end.
    static constexpr std::size_t kLogLimit = 4096;

    // A new dispatcher with one reference, the creator's.
    static MessageDispatcher* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // E_POINTER for a null message or target; E_FAIL when the target threw.
    HRESULT STDMETHODCALLTYPE Deliver(IHOXMessage* message, IMessageHandler* target) override;

    std::vector<Delivery> Deliveries() const;
    void ClearDeliveries();

private:
    MessageDispatcher() = default;
    ~MessageDispatcher() = default;

    std::uint64_t Begin(IHOXMessage* message, IMessageHandler* target);
    void Finish(std::uint64_t sequence, LONG result);

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    std::uint64_t mSequence = 0;
    std::deque<Delivery> mLog;
};

} // namespace Hox
