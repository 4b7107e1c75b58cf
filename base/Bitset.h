// A set of 1-based channel or transmitter numbers: bit i stands for number i + 1. Every set
// has its representation to itself; copies copy the words, writes go straight in. The fill
// flag stands for every bit beyond the stored words, so "all channels" needs no upper bound.
#pragma once

#include "base/BitsetRep.h"
#include "base/String.h"

namespace VYR {

class BinIStream;
class BinOStream;

class Bitset {
public:
    // The version of the stored form.
    static constexpr LONG kStoredVersion = 1;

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

    // Beyond the stored words the fill flag answers.
    bool Test(ULONG bit) const noexcept;
    // Grows the set as needed, unless the fill flag already covers the bit.
    void Set(ULONG bit);
    // Sets bits 0 to count - 1.
    void SetFirst(ULONG count);
    // -1 with the fill flag; otherwise one more than the highest set bit, 0 when none is set.
    LONG EndBit() const noexcept;

    // Sets are equal when they hold the same bits, however many words each stores.
    bool operator==(const Bitset& other) const noexcept;
    Bitset& operator|=(const Bitset& other);
    Bitset& operator^=(const Bitset& other);

    // The stored form: version, fill flag, word count n, minus n, then the n words. Throws
    // XVYR kBinNewerVersion for a later version and kBinCorrupt for a bad count; a fill flag
    // other than 0 counts as set. Words beyond n keep their values, so read into a new set.
    // E_FAIL when the stream has failed afterwards.
    HRESULT Read(BinIStream& in);
    HRESULT Write(BinOStream& out) const;

    // The set that a channel-list text describes: every bit when the keyword (in any case)
    // occurs in the text; otherwise the numbers and ranges that the text starts with, separated
    // by the user's list separator. An empty keyword stands for the host's word for all
    // channels.
    static Bitset FromText(const String& text, const String& keyword = String());

private:
    explicit Bitset(BitsetRep* rep) noexcept;
    // Grows the set to at least count words.
    void Grow(ULONG count);

    BitsetRep* mRep;
};

static_assert(sizeof(Bitset) == sizeof(void*));

} // namespace VYR
