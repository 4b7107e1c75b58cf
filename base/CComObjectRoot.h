// The object root of the multi-threaded model for objects that implement their interfaces by
// hand: an interlocked reference count and a critical section, with a virtual destructor.
#pragma once

#include "platform/win32/CriticalSection.h"
#include "platform/win32/WinTypes.h"

namespace VYR {

class CComObjectRoot {
public:
    CComObjectRoot();
    CComObjectRoot(const CComObjectRoot&) = delete;
    CComObjectRoot& operator=(const CComObjectRoot&) = delete;
    virtual ~CComObjectRoot();

    ULONG InternalAddRef() noexcept;
    // Answers the new count; deleting the object at zero is the caller's part.
    ULONG InternalRelease() noexcept;
    void Lock() noexcept;
    void Unlock() noexcept;

protected:
    volatile LONG mRefCount = 0;

private:
    CRITICAL_SECTION mCriticalSection = {};
    bool mCriticalSectionInitialised = false;
};

} // namespace VYR
