// A set of 1-based channel or transmitter numbers: bit i stands for number i + 1. Every set
// has its representation to itself; copies copy the words, writes go straight in.
#pragma once

#include "base/BitsetRep.h"

namespace VYR {

class Bitset {
public:
    // Two clear words, no fill.
    Bitset();
    Bitset(const Bitset& other);
    Bitset& operator=(const Bitset& other);
    ~Bitset() { Release(); }

    // Drops the representation; the handle is null afterwards.
    void Release() noexcept;

    // Clears every word and the fill flag.
    void Clear() noexcept;

    // The address of word i, growing the set to i + 1 words first when needed.
    DWORD* WordAt(ULONG i);

    // The representation, also for handing the set on as an IVYRBitset.
    BitsetRep* Rep() const noexcept { return mRep; }

private:
    explicit Bitset(BitsetRep* rep) noexcept;

    BitsetRep* mRep;
};

static_assert(sizeof(Bitset) == sizeof(void*));

} // namespace VYR
