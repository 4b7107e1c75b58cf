// A copy of a list taken for one round of calls over it, so that the calls may change the list:
// on the stack for up to N items, the common case, on the heap beyond. The host takes such a
// copy several times for every recording.
//
//   RoundCopy<Item*, 16> round(items.size()); // may throw, before any item is in
//   for (Item* item : items) round.Add(item);  // never throws
//   for (Item* item : round) item->Call();
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace Hox {

template <class T, std::size_t N> class RoundCopy {
public:
    // Room for up to `most` items. Beyond N it is allocated here, so that adding never throws;
    // may throw std::bad_alloc.
    explicit RoundCopy(std::size_t most)
    {
        if (most > N)
            mHeap.reserve(most);
    }
    RoundCopy(const RoundCopy&) = delete;
    RoundCopy& operator=(const RoundCopy&) = delete;

    // Within the room asked for.
    void Add(const T& item) noexcept
    {
        if (mHeap.capacity() != 0)
            mHeap.push_back(item);
        else
            mKept[mSize] = item;
        ++mSize;
    }

    std::span<const T> Items() const noexcept { return {mHeap.capacity() != 0 ? mHeap.data() : mKept, mSize}; }
    const T* begin() const noexcept { return Items().data(); }
    const T* end() const noexcept { return Items().data() + mSize; }

private:
    T mKept[N] = {};
    std::vector<T> mHeap;
    std::size_t mSize = 0;
};

} // namespace Hox
