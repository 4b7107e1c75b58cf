#include "base/Array.h"

#include <algorithm>
#include <cstdint>
#include <new>

Array<void*>::Array(ULONG capacity, ULONG increment, bool growthMode)
    : mCapacity(capacity), mItems(capacity != 0 ? new void*[capacity] : nullptr), mIncrement(increment),
      mGrowthMode(growthMode)
{
}

Array<void*>::~Array()
{
    delete[] mItems;
}

bool Array<void*>::SetCapacity(ULONG n)
{
    // Shrinking below the count would drop entries, and with them the references they hold.
    if (n < mCount)
        return false;
    void** items = n != 0 ? new void*[n] : nullptr;
    std::copy_n(mItems, mCount, items);
    delete[] mItems;
    mItems = items;
    mCapacity = n;
    return true;
}

void Array<void*>::Append(void* item)
{
    if (mCount == mCapacity) {
        constexpr std::uint64_t kMaxSlots = UINT32_MAX;
        std::uint64_t grown = mGrowthMode ? std::max<std::uint64_t>((3 * std::uint64_t{mCapacity} + 1) / 2, mIncrement)
                                          : std::uint64_t{mCapacity} + mIncrement;
        // A zero capacity and increment would otherwise grow to nothing and store past the block.
        grown = std::min(std::max(grown, std::uint64_t{mCount} + 1), kMaxSlots);
        if (grown <= mCount)
            throw std::bad_alloc();
        SetCapacity(static_cast<ULONG>(grown));
    }
    mItems[mCount++] = item;
}
