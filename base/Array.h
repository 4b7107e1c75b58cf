// A growable array of pointers, the storage under the interface arrays. It knows nothing of
// what the pointers mean; the layers above decide whether entries hold references.
#pragma once

#include "platform/win32/WinTypes.h"

template <class Item> class Array;

template <> class Array<void*> {
public:
    // In growth mode the array grows by half (at least the increment), else by the increment.
    explicit Array(ULONG capacity = 8, ULONG increment = 8, bool growthMode = true);
    Array(const Array&) = delete;
    Array& operator=(const Array&) = delete;
    virtual ~Array();

    // Room for n entries. The entries in use are kept: a capacity below the count is refused
    // (false) and changes nothing.
    virtual bool SetCapacity(ULONG n);

    ULONG Count() const noexcept { return mCount; }
    ULONG Capacity() const noexcept { return mCapacity; }
    ULONG Increment() const noexcept { return mIncrement; }
    bool GrowthMode() const noexcept { return mGrowthMode; }
    void* const* Items() const noexcept { return mItems; }

protected:
    // Stores item behind the last entry, growing first when the array is full.
    void Append(void* item);

    ULONG mCapacity;
    void** mItems = nullptr;
    ULONG mCount = 0;
    ULONG mIncrement;
    bool mClearFlag = false;
    bool mGrowthMode;
};

// The untyped level that the pointer arrays derive from.
class CArrayVoidP : public Array<void*> {
public:
    using Array<void*>::Array;
};
