/*
 * Counts references with interlocked operations and wraps a critical section that lives as long as
 * the object.
 */
#include "base/CComObjectRoot.h"

#include "platform/win32/Interlocked.h"

namespace VYR {

// The flag is declared after the section, so the section is zeroed before this call; the other
// order would wipe the initialised section.
CComObjectRoot::CComObjectRoot()
    : mCriticalSectionInitialised(InitializeCriticalSectionEx(&mCriticalSection, 0, 0) != FALSE)
{
}

CComObjectRoot::~CComObjectRoot()
{
    if (mCriticalSectionInitialised) {
        DeleteCriticalSection(&mCriticalSection);
        mCriticalSectionInitialised = false;
    }
}

ULONG CComObjectRoot::InternalAddRef() noexcept
{
    return static_cast<ULONG>(InterlockedIncrement(&mRefCount));
}

ULONG CComObjectRoot::InternalRelease() noexcept
{
    return static_cast<ULONG>(InterlockedDecrement(&mRefCount));
}

void CComObjectRoot::Lock() noexcept
{
    // Lock and Unlock test the same flag, so both do nothing when initialisation failed.
    if (mCriticalSectionInitialised)
        EnterCriticalSection(&mCriticalSection);
}

void CComObjectRoot::Unlock() noexcept
{
    if (mCriticalSectionInitialised)
        LeaveCriticalSection(&mCriticalSection);
}

} // namespace VYR
