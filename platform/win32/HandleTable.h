// A table of records named by handle values, as the window manager hands them out: the low
// word is the slot (from 1), the high word a generation count that changes whenever the slot is
// freed, so a handle kept past its record's end names nothing instead of its successor.
// Not locked: its owner holds the lock.
#pragma once

#include "platform/win32/WinTypes.h"

#include <deque>
#include <memory>
#include <vector>

template <typename Record> class HandleTable {
public:
    static constexpr std::size_t kMaxSlots = 0xFFFF;

    // The new record's handle value, or 0 when every slot is taken.
    ULONG_PTR Add(std::unique_ptr<Record> record)
    {
        std::size_t slot = 0;
        if (!mFree.empty()) {
            slot = mFree.front();
            mFree.pop_front();
        } else if (mSlots.size() < kMaxSlots) {
            mSlots.emplace_back();
            slot = mSlots.size() - 1;
        } else {
            return 0;
        }
        mSlots[slot].record = std::move(record);
        mSlots[slot].value = Value(slot);
        return mSlots[slot].value;
    }

    // Stays valid until the record is removed. Taken several times for each message: one
    // comparison with the slot's handle value tells all.
    Record* Find(ULONG_PTR value) const
    {
        const std::size_t slot = static_cast<std::size_t>((value & 0xFFFF) - 1); // huge for slot 0
        if (slot >= mSlots.size() || mSlots[slot].value != value)
            return nullptr;
        return mSlots[slot].record.get();
    }

    std::unique_ptr<Record> Remove(ULONG_PTR value)
    {
        if (Find(value) == nullptr)
            return nullptr;
        const std::size_t slot = (value & 0xFFFF) - 1;
        Slot& entry = mSlots[slot];
        // Generations stay below 0x8000, so a handle value never looks negative as a LONG.
        entry.generation = entry.generation == 0x7FFF ? 1 : static_cast<WORD>(entry.generation + 1);
        entry.value = 0;
        mFree.push_back(slot); // oldest freed slot first, so generations wrap as late as possible
        return std::move(entry.record);
    }

    // Handle values of every record, in slot order.
    std::vector<ULONG_PTR> Values() const
    {
        std::vector<ULONG_PTR> values;
        for (std::size_t slot = 0; slot < mSlots.size(); ++slot) {
            if (mSlots[slot].record != nullptr)
                values.push_back(Value(slot));
        }
        return values;
    }

    std::size_t Count() const { return mSlots.size() - mFree.size(); }

private:
    struct Slot {
        WORD generation = 1;
        ULONG_PTR value = 0; // the record's handle value, 0 while the slot is free
        std::unique_ptr<Record> record;
    };

    ULONG_PTR Value(std::size_t slot) const
    {
        return (static_cast<ULONG_PTR>(mSlots[slot].generation) << 16) | static_cast<ULONG_PTR>(slot + 1);
    }

    std::vector<Slot> mSlots;
    std::deque<std::size_t> mFree;
};
