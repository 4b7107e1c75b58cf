// A table of records named by handle values, as the window manager hands them out: the low
// word is the slot (from 1), the high word a generation count that changes whenever the slot is
// freed, so a handle kept past its record's end names nothing instead of its successor.
// Not locked: its owner holds the lock.
#pragma once

#include "platform/win32/WinTypes.h"

#include <memory>
#include <vector>

template <typename Record> class HandleTable {
public:
    static constexpr std::size_t kMaxSlots = 0xFFFF;

    // The new record's handle value, or 0 when every slot is taken.
    ULONG_PTR Add(std::unique_ptr<Record> record)
    {
        std::size_t slot = 0;
        if (mFreeHead < mFree.size()) {
            slot = mFree[mFreeHead++];
            DropTakenFreeSlots();
        } else if (mSlots.size() < kMaxSlots) {
            slot = mSlots.size();
            mSlots.push_back(Slot{MakeValue(1, slot), nullptr});
        } else {
            return 0;
        }
        mSlots[slot].record = std::move(record);
        return mSlots[slot].value;
    }

    // Stays valid until the record is removed. Taken several times for each message: one
    // comparison with the slot's handle value tells all, as a free slot's record is null.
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
        const ULONG_PTR generation = entry.value >> 16;
        entry.value = MakeValue(generation == 0x7FFF ? 1 : generation + 1, slot);
        mFree.push_back(slot); // oldest freed slot first, so generations wrap as late as possible
        return std::move(entry.record);
    }

    // Handle values of every record, in slot order.
    std::vector<ULONG_PTR> Values() const
    {
        std::vector<ULONG_PTR> values;
        for (const Slot& slot : mSlots) {
            if (slot.record != nullptr)
                values.push_back(slot.value);
        }
        return values;
    }

    std::size_t Count() const { return mSlots.size() - (mFree.size() - mFreeHead); }

private:
    struct Slot {
        // The record's handle value; while the slot is free, the value its next record gets,
        // which no handle names yet.
        ULONG_PTR value = 0;
        std::unique_ptr<Record> record;
    };

    static ULONG_PTR MakeValue(ULONG_PTR generation, std::size_t slot)
    {
        return (generation << 16) | static_cast<ULONG_PTR>(slot + 1);
    }

    // The free list is a queue kept in a vector from `mFreeHead` on; what was taken from its
    // front goes once it is half of it.
    void DropTakenFreeSlots()
    {
        if (mFreeHead == mFree.size()) {
            mFree.clear();
            mFreeHead = 0;
        } else if (mFreeHead >= 64 && mFreeHead * 2 >= mFree.size()) {
            mFree.erase(mFree.begin(), mFree.begin() + static_cast<std::ptrdiff_t>(mFreeHead));
            mFreeHead = 0;
        }
    }

    std::vector<Slot> mSlots;
    std::vector<std::size_t> mFree;
    std::size_t mFreeHead = 0;
};
