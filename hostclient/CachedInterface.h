// One cached host interface pointer: fetched on first use under the cache's own critical
// section, then read without locking. The framework keeps these objects alive for the life of
// the process, so the cache holds no reference, and it is never cleared: a failed fetch
// leaves it empty and the next call tries again.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/win32/CriticalSection.h"
#include "platform/win32/InitOnce.h"

#include <atomic>

class CachedInterface {
public:
    // Answers the object with one reference, or null. It may throw; the section is left then.
    using Fetch = IUnknown* (*)();

    constexpr CachedInterface() = default;
    CachedInterface(const CachedInterface&) = delete;
    CachedInterface& operator=(const CachedInterface&) = delete;
    // Runs at process exit (or when the module is unloaded).
    ~CachedInterface();

    // The cached pointer as `Interface`, fetched first when there is none yet.
    template <typename Interface> Interface* Get(Fetch fetch) { return static_cast<Interface*>(GetUnknown(fetch)); }

    // For tests: empties the cache, as if nothing had been fetched.
    void Forget() noexcept { mPointer.store(nullptr, std::memory_order_release); }
    // For tests: how often any cache entered its critical section to fetch.
    static int LockedLookups() noexcept;

private:
    IUnknown* GetUnknown(Fetch fetch);

    INIT_ONCE mSectionOnce = INIT_ONCE_STATIC_INIT;
    CRITICAL_SECTION mSection{};
    bool mSectionReady = false;
    // Written once under the section; the unlocked read must see the object it points to.
    std::atomic<IUnknown*> mPointer{nullptr};
};
