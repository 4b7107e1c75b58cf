#include "base/Bitset.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using VYR::Bitset;
using VYR::BitsetRep;

// A set with the given words and fill flag, stored in exactly that many words (at least 2).
Bitset Words(std::vector<DWORD> words, LONG fill = 0)
{
    Bitset set;
    for (ULONG i = 0; i < words.size(); ++i)
        *set.WordAt(i) = words[i];
    set.Rep()->SetFill(fill);
    if (fill != 0) {
        for (ULONG i = static_cast<ULONG>(words.size()); i < set.Rep()->WordCount(); ++i)
            *set.WordAt(i) = 0xFFFFFFFFu;
    }
    return set;
}

std::vector<DWORD> StoredWords(const Bitset& set)
{
    return std::vector<DWORD>(set.Rep()->Words(), set.Rep()->Words() + set.Rep()->WordCount());
}

TEST(Bitset, TestReadsTheFillBeyondTheWords)
{
    Bitset set;
    EXPECT_EQ(set.EndBit(), 0);
    EXPECT_FALSE(set.Test(100));
    set.Set(5);
    EXPECT_TRUE(set.Test(5));
    EXPECT_FALSE(set.Test(4));
    EXPECT_EQ(set.EndBit(), 6);

    set.Rep()->SetFill(BitsetRep::kFillAll);
    EXPECT_TRUE(set.Test(100));
    set.Set(1000); // covered by the fill already: no growth
    EXPECT_EQ(set.Rep()->WordCount(), 2u);
    EXPECT_EQ(set.EndBit(), -1);
}

TEST(Bitset, SetFirstFillsWholeWordsAndPartOfTheLast)
{
    struct Case {
        ULONG count;
        std::vector<DWORD> words;
        LONG endBit;
    };
    const Case cases[] = {
        {0, {0, 0}, 0},
        {1, {1, 0}, 1},
        {32, {0xFFFFFFFFu, 0}, 32},
        {33, {0xFFFFFFFFu, 1}, 33},
        {64, {0xFFFFFFFFu, 0xFFFFFFFFu}, 64},
        {70, {0xFFFFFFFFu, 0xFFFFFFFFu, 0x3F}, 70},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.count);
        Bitset set;
        set.SetFirst(c.count);
        EXPECT_EQ(StoredWords(set), c.words);
        EXPECT_EQ(set.EndBit(), c.endBit);
    }
    Bitset high;
    high.Set(200);
    high.SetFirst(3);
    EXPECT_EQ(high.EndBit(), 201);
    EXPECT_EQ(StoredWords(high)[0], 7u);
}

TEST(Bitset, EqualityIgnoresHowManyWordsAreStored)
{
    struct Case {
        Bitset a;
        Bitset b;
        bool equal;
    };
    const Case cases[] = {
        {Words({3, 0}), Words({3, 0, 0, 0}), true},
        {Words({3, 0}), Words({3, 0, 0, 1}), false},
        {Words({3, 0}), Words({3, 0}, BitsetRep::kFillAll), false},
        {Words({3, 0xFFFFFFFFu}, BitsetRep::kFillAll), Words({3, 0xFFFFFFFFu, 0xFFFFFFFFu}, BitsetRep::kFillAll), true},
        {Words({3, 0}, BitsetRep::kFillAll), Words({3, 0, 0}, BitsetRep::kFillAll), false},
        {Words({1, 0}), Words({2, 0}), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(Bitset, OrGrowsForTheOthersWordsAndOrsTheFill)
{
    Bitset set = Words({1, 0});
    Bitset high;
    high.Set(100);
    set |= high;
    EXPECT_EQ(StoredWords(set), (std::vector<DWORD>{1, 0, 0, 0x10}));

    // Clear words at the end of the other set cause no growth.
    Bitset small = Words({2, 0});
    small |= Words({0, 0, 0, 0});
    EXPECT_EQ(small.Rep()->WordCount(), 2u);

    // The other's fill sets this set's words beyond the other's and its fill.
    Bitset longer = Words({1, 0, 4, 8});
    longer |= Words({0, 2}, BitsetRep::kFillAll);
    EXPECT_EQ(StoredWords(longer), (std::vector<DWORD>{1, 2, 0xFFFFFFFFu, 0xFFFFFFFFu}));
    EXPECT_EQ(longer.Rep()->Fill(), BitsetRep::kFillAll);

    // With this set's fill, the other's extra words are covered already.
    Bitset filled = Words({0, 0}, BitsetRep::kFillAll);
    filled |= high;
    EXPECT_EQ(filled.Rep()->WordCount(), 2u);
    EXPECT_TRUE(filled.Test(100));
}

TEST(Bitset, OrWithALongerFilledSetKeepsItsClearWords)
{
    // Bits 64 to 127 are clear in both sets; the result's fill must not claim them.
    Bitset set;
    set |= Words({0, 0, 0, 0}, BitsetRep::kFillAll);
    EXPECT_FALSE(set.Test(70));
    EXPECT_TRUE(set.Test(128));
    EXPECT_TRUE(set == Words({0, 0, 0, 0}, BitsetRep::kFillAll));
}

TEST(Bitset, ExclusiveOrFlipsWordsAndTheFill)
{
    Bitset set = Words({0b0110, 0});
    set ^= Words({0b0011, 0, 0, 1});
    EXPECT_EQ(StoredWords(set), (std::vector<DWORD>{0b0101, 0, 0, 1}));

    // The other's fill inverts this set's words beyond the other's.
    Bitset longer = Words({0, 0, 0xF0F0F0F0u});
    longer ^= Words({1, 0}, BitsetRep::kFillAll);
    EXPECT_EQ(StoredWords(longer), (std::vector<DWORD>{1, 0, 0x0F0F0F0Fu}));
    EXPECT_EQ(longer.Rep()->Fill(), BitsetRep::kFillAll);

    // Grown words start as this set's fill word; two fills cancel.
    Bitset filled = Words({0, 0}, BitsetRep::kFillAll);
    filled ^= Words({0, 0, 0, 0}, BitsetRep::kFillAll);
    EXPECT_EQ(filled.Rep()->Fill(), 0);
    EXPECT_TRUE(filled.Test(70));   // 1 ^ 0
    EXPECT_FALSE(filled.Test(200)); // 1 ^ 1
    EXPECT_FALSE(filled.Test(0));

    Bitset self = Words({5, 6});
    self ^= Words({5, 6});
    EXPECT_EQ(self.EndBit(), 0);
}

} // namespace
