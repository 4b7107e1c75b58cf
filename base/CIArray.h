// Non-owning arrays of interface pointers: entries never hold references and are never
// released, so the objects must outlive their entries.
#pragma once

#include "base/Array.h"

#include <algorithm>

// The deletion policy of the weak arrays: entries are never deleted.
template <class Interface> struct CIArray_NeverCallDeleteAtRuntime {
};

template <class Interface, class DeletePolicy = CIArray_NeverCallDeleteAtRuntime<Interface>>
class CIArray : public CArrayVoidP {
public:
    // With clearEntries, releasing a range writes null into its entries; without, they stay.
    explicit CIArray(ULONG capacity = 8, ULONG increment = 8, bool growthMode = true, bool clearEntries = false)
        : CArrayVoidP(capacity, increment, growthMode)
    {
        mClearFlag = clearEntries;
    }
    ~CIArray() override
    {
        CIArray::ReleaseRange(0, mCount);
        mCount = 0;
    }

    void Add(Interface* item) { Append(item); }
    Interface* operator[](ULONG index) const noexcept { return static_cast<Interface*>(mItems[index]); }

    // Never releases; only clears the entries when the clear flag is set.
    virtual ULONG ReleaseRange(ULONG first, ULONG end)
    {
        if (mClearFlag) {
            for (ULONG i = std::min(end, mCount); i > first; --i)
                mItems[i - 1] = nullptr;
        }
        return end;
    }
    // The index of the first entry equal to item, or -1.
    virtual LONG IndexOf(const Interface* item) const
    {
        for (ULONG i = 0; i < mCount; ++i) {
            if (mItems[i] == item)
                return static_cast<LONG>(i);
        }
        return -1;
    }
    void RemoveAll()
    {
        ReleaseRange(0, mCount);
        mCount = 0;
    }
    bool ClearsEntries() const noexcept { return mClearFlag; }
};
