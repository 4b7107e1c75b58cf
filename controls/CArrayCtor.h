// The controls library's small growable array of plain values: a buffer, its capacity and the
// count in use. Full, it grows by half (rounded down, after adding one) and at least by the
// minimum growth, so a new array holds 8, then 12, 18, 27 values; the values keep their order
// through every growth.
//
//   CArrayCtor<ULONG, 1, 1> values;
//   values.Add(kHwTypeTRPod);
//   ULONG first = values[0];
#pragma once

#include "platform/win32/WinTypes.h"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

template <class T> class CArrayCtorBase {
    static_assert(std::is_trivially_copyable_v<T>, "the array copies its values bytewise");

public:
    // An empty buffer (of no values), capacity 0, count 0.
    explicit CArrayCtorBase(LONG minimumGrowth = 8) : mMinimumGrowth(minimumGrowth) {}
    CArrayCtorBase(const CArrayCtorBase&) = delete;
    CArrayCtorBase& operator=(const CArrayCtorBase&) = delete;
    virtual ~CArrayCtorBase() // 0
    {
        mCount = 0;
        ::operator delete(mBuffer);
    }

    // A buffer of `capacity` values with the values in use copied over. A capacity below the
    // count is taken as the count, so that no value is lost. Throws std::bad_alloc.
    virtual void Reallocate(ULONG capacity) // 1
    {
        assert(capacity >= mCount && "callers keep the values in use");
        if (capacity < mCount)
            capacity = mCount;
        T* buffer = static_cast<T*>(::operator new(static_cast<std::size_t>(capacity) * sizeof(T)));
        if (mCount != 0)
            std::memcpy(buffer, mBuffer, static_cast<std::size_t>(mCount) * sizeof(T));
        ::operator delete(mBuffer);
        mBuffer = buffer;
        mCapacity = capacity;
    }

    // Stores the value behind the last one, growing first when the array is full; answers the
    // stored value. Throws std::bad_alloc when the count would pass what 32 bits hold.
    T Add(const T& value)
    {
        if (mCount >= mCapacity) {
            if (mCapacity == std::numeric_limits<ULONG>::max())
                throw std::bad_alloc();
            const std::uint64_t grown = (std::uint64_t{mCapacity} * 3 + 1) / 2;
            std::uint64_t wanted = std::max<std::uint64_t>(grown, mMinimumGrowth > 0 ? mMinimumGrowth : 0);
            wanted = std::max<std::uint64_t>(wanted, std::uint64_t{mCapacity} + 1);
            Reallocate(static_cast<ULONG>(std::min<std::uint64_t>(wanted, std::numeric_limits<ULONG>::max())));
        }
        mBuffer[mCount] = value;
        ++mCount;
        return value;
    }

    // Forgets the values; the buffer stays for the next ones.
    void Clear() noexcept { mCount = 0; }

    ULONG GetCount() const noexcept { return mCount; }
    ULONG GetCapacity() const noexcept { return mCapacity; }
    LONG GetMinimumGrowth() const noexcept { return mMinimumGrowth; }
    // Index below GetCount.
    const T& operator[](ULONG index) const noexcept
    {
        assert(index < mCount && "an index of a value in use");
        return mBuffer[index];
    }

protected:
    T* mBuffer = static_cast<T*>(::operator new(0));
    ULONG mCapacity = 0;
    ULONG mCount = 0;
    LONG mMinimumGrowth;
};

// The template the library names its arrays by; both flags are 1 for every array it has.
template <class T, int Construct, int Destruct> class CArrayCtor : public CArrayCtorBase<T> {
public:
    using CArrayCtorBase<T>::CArrayCtorBase;
};
