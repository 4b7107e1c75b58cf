/*
 * Fills a cache with a host interface on first use and answers it without a lock from then on. The
 * first call creates the critical section, and threads that find no pointer then queue on it, so
 * one of them fetches while the others wait.
 */
#include "hostclient/CachedInterface.h"

namespace {

constexpr DWORD kSpinCount = 4000;

constinit std::atomic<int> gLockedLookups{0};

// Leaves the section on every way out, a throwing fetch included.
class SectionGuard {
public:
    explicit SectionGuard(CRITICAL_SECTION& section) : mSection(section) { EnterCriticalSection(&mSection); }
    ~SectionGuard() { LeaveCriticalSection(&mSection); }
    SectionGuard(const SectionGuard&) = delete;
    SectionGuard& operator=(const SectionGuard&) = delete;

private:
    CRITICAL_SECTION& mSection;
};

} // namespace

CachedInterface::~CachedInterface()
{
    // A cache that was never asked has no section to delete.
    if (mSectionReady)
        DeleteCriticalSection(&mSection);
}

int CachedInterface::LockedLookups() noexcept
{
    return gLockedLookups.load(std::memory_order_relaxed);
}

IUnknown* CachedInterface::GetUnknown(Fetch fetch)
{
    InitOnceExecuteOnce(
        &mSectionOnce,
        [](PINIT_ONCE, PVOID parameter, PVOID*) -> BOOL {
            auto* cache = static_cast<CachedInterface*>(parameter);
            InitializeCriticalSectionEx(&cache->mSection, kSpinCount, 0);
            cache->mSectionReady = true;
            return TRUE;
        },
        this, nullptr);

    if (IUnknown* cached = mPointer.load(std::memory_order_acquire))
        return cached;

    SectionGuard guard(mSection);
    gLockedLookups.fetch_add(1, std::memory_order_relaxed);
    // Another thread may have stored the pointer while this one waited for the section.
    IUnknown* object = mPointer.load(std::memory_order_relaxed);
    if (object == nullptr) {
        object = fetch();
        if (object != nullptr) {
            object->Release();
            // Release order pairs with the acquire load above, which skips the section.
            mPointer.store(object, std::memory_order_release);
        }
    }
    return object;
}
