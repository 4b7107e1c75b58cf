// What a data file calls back, in the order it was added: its message hooks, its online data
// sinks. The list counts no references, as a subject counts none on its observers: whoever
// adds an item removes it before the item goes. Each item is held while it is called, so that
// it may remove itself and drop its last reference meanwhile.
#pragma once

#include "host/framework/RoundCopy.h"
#include "platform/win32/HResult.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Kymorex {

template <class Item> class RegistrationList {
public:
    explicit RegistrationList(std::size_t limit) : mLimit(limit) {}
    RegistrationList(const RegistrationList&) = delete;
    RegistrationList& operator=(const RegistrationList&) = delete;

    // S_OK, also for an item added already (it keeps its place); E_POINTER for null, E_FAIL
    // once the list holds its limit. May throw std::bad_alloc.
    HRESULT Add(Item* item)
    {
        if (item == nullptr)
            return E_POINTER;
        if (Contains(item))
            return S_OK;
        if (mEntries.size() >= mLimit)
            return E_FAIL;
        mEntries.push_back({++mLastSerial, item});
        return S_OK;
    }

    // S_OK, or S_FALSE for an item that is not in the list; E_POINTER for null.
    HRESULT Remove(Item* item)
    {
        if (item == nullptr)
            return E_POINTER;
        auto found =
            std::find_if(mEntries.begin(), mEntries.end(), [item](const Entry& entry) { return entry.item == item; });
        if (found == mEntries.end())
            return S_FALSE;
        mEntries.erase(found);
        return S_OK;
    }

    // Forgets every item without calling it.
    void Clear() noexcept { mEntries.clear(); }

    std::size_t Count() const noexcept { return mEntries.size(); }

    bool Contains(const Item* item) const noexcept
    {
        return std::any_of(mEntries.begin(), mEntries.end(), [item](const Entry& entry) { return entry.item == item; });
    }

    // `call(item)` for each item in order, over the list as it was when the round began: items
    // added meanwhile wait for the next round, items removed meanwhile are not called. One
    // call that throws keeps none of the others from theirs. May throw std::bad_alloc before
    // the first call.
    template <class Call> void CallEach(Call&& call)
    {
        // A file mostly has a few items, and every recording calls its lists round several
        // times: their copy for the round stays on the stack.
        Hox::RoundCopy<Entry, kKeptRound> round(mEntries.size());
        for (const Entry& entry : mEntries)
            round.Add(entry);
        for (const Entry& entry : round) {
            if (!StillListed(entry.serial))
                continue;
            entry.item->AddRef();
            try {
                call(entry.item);
            } catch (...) {
                // The item's failure is its own.
            }
            entry.item->Release();
        }
    }

private:
    static constexpr std::size_t kKeptRound = 8;

    struct Entry {
        std::uint64_t serial; // an item removed and added again is a new entry
        Item* item;
    };

    bool StillListed(std::uint64_t serial) const noexcept
    {
        return std::any_of(mEntries.begin(), mEntries.end(),
                           [serial](const Entry& entry) { return entry.serial == serial; });
    }

    const std::size_t mLimit;
    std::uint64_t mLastSerial = 0;
    std::vector<Entry> mEntries;
};

} // namespace Kymorex
