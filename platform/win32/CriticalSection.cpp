/*
 * Builds critical sections on a std::recursive_mutex kept on the heap behind the section's untyped
 * pointer. Both shorter initialisers end in InitializeCriticalSectionEx, which creates the mutex,
 * so one of the three must run before any enter, try or leave, and deletion comes last.
 */
#include "platform/win32/CriticalSection.h"

#include <mutex>

namespace {
std::recursive_mutex& LockOf(LPCRITICAL_SECTION section) { return *static_cast<std::recursive_mutex*>(section->lock); }
} // namespace

void InitializeCriticalSection(LPCRITICAL_SECTION section) { InitializeCriticalSectionEx(section, 0, 0); }

BOOL InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION section, DWORD spinCount)
{
    return InitializeCriticalSectionEx(section, spinCount, 0);
}

BOOL InitializeCriticalSectionEx(LPCRITICAL_SECTION section, DWORD spinCount, DWORD /*flags*/)
{
    section->lock = new std::recursive_mutex;
    // Only recorded: locking never consults it.
    section->spinCount = spinCount;
    return TRUE;
}

void EnterCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).lock(); }

BOOL TryEnterCriticalSection(LPCRITICAL_SECTION section) { return LockOf(section).try_lock() ? TRUE : FALSE; }

void LeaveCriticalSection(LPCRITICAL_SECTION section) { LockOf(section).unlock(); }

void DeleteCriticalSection(LPCRITICAL_SECTION section)
{
    // No thread may hold the section here, as destroying an owned mutex is undefined.
    delete static_cast<std::recursive_mutex*>(section->lock);
    section->lock = nullptr;
}
