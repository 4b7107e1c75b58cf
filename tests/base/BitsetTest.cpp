/*
 * Checks how a Bitset owns its words and how its representation behaves through the IVYRBitset
 * interface. ReadLayout takes the fields from raw memory, so the tests notice a moved field even
 * when the accessors still agree with each other. Sets are grown by writing through WordAt, then
 * copied, cleared or cloned, and the words are compared.
 */
#include "base/Bitset.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using VYR::Bitset;
using VYR::BitsetRep;

constexpr IID kUnrelatedIid = {0x0B5E7A10, 0x1D2C, 0x4E3F, {0x80, 0x91, 0xA2, 0xB3, 0xC4, 0xD5, 0xE6, 0xF7}};

// The representation's fields read at their fixed offsets, as another module reads them.
struct Layout {
    LONG refCount;
    ULONG wordCount;
    LONG fill;
    std::vector<DWORD> words;
};

Layout ReadLayout(const BitsetRep* rep)
{
    // The offsets are a fixed contract: reference count at 8, word count at 16, fill at 20 and the
    // words from 24 on. Adding or reordering fields or virtual bases would break it. The word
    // count has to be read first, as it sizes the last copy.
    const auto* bytes = reinterpret_cast<const unsigned char*>(rep);
    Layout layout{};
    std::memcpy(&layout.refCount, bytes + 8, 4);
    std::memcpy(&layout.wordCount, bytes + 16, 4);
    std::memcpy(&layout.fill, bytes + 20, 4);
    layout.words.resize(layout.wordCount);
    std::memcpy(layout.words.data(), bytes + 24, 4 * layout.wordCount);
    return layout;
}

TEST(Bitset, NewSetHasTwoClearWordsAndOneReference)
{
    Bitset set;
    const Layout layout = ReadLayout(set.Rep());
    EXPECT_EQ(layout.refCount, 1);
    EXPECT_EQ(layout.wordCount, 2u);
    EXPECT_EQ(layout.fill, 0);
    EXPECT_EQ(layout.words, (std::vector<DWORD>{0, 0}));
    EXPECT_EQ(set.Rep()->GetVersion(), 1);
}

TEST(Bitset, CopiesAndAssignmentsHaveWordsOfTheirOwn)
{
    Bitset source;
    *source.WordAt(0) = 0x5;
    *source.WordAt(3) = 0x80000000u; // grows to four words
    ASSERT_EQ(source.Rep()->WordCount(), 4u);

    Bitset copy(source);
    Bitset assigned;
    assigned = source;
    // Each copy is changed in place and also grown to six words. Neither change may show in the
    // source, which is checked after the loop.
    for (Bitset* other : {&copy, &assigned}) {
        ASSERT_NE(other->Rep(), source.Rep());
        EXPECT_EQ(ReadLayout(other->Rep()).words, ReadLayout(source.Rep()).words);
        EXPECT_EQ(ReadLayout(other->Rep()).refCount, 1);
        *other->WordAt(0) = 0xFF;
        *other->WordAt(5) = 1;
    }
    EXPECT_EQ(ReadLayout(source.Rep()).words, (std::vector<DWORD>{0x5, 0, 0, 0x80000000u}));

    // Self-assignment goes through a reference, as compilers may warn about it when it is written
    // directly.
    Bitset& alias = source;
    source = alias;
    EXPECT_EQ(ReadLayout(source.Rep()).words, (std::vector<DWORD>{0x5, 0, 0, 0x80000000u}));
}

TEST(Bitset, ClearEmptiesWordsAndFill)
{
    Bitset set;
    *set.WordAt(2) = 7;
    set.Rep()->SetFill(BitsetRep::kFillAll);
    set.Clear();
    const Layout layout = ReadLayout(set.Rep());
    EXPECT_EQ(layout.fill, 0);
    // Clear sets the words to zero but keeps all three of them.
    EXPECT_EQ(layout.words, (std::vector<DWORD>{0, 0, 0}));
}

TEST(BitsetRep, CopyFillsGrownWordsWithTheFillWord)
{
    struct Case {
        LONG fill;
        ULONG minWords;
        std::vector<DWORD> expected;
    };
    // The requested size is a lower bound: 0 or 1 still gives both source words. Words added
    // beyond them take the fill, so a set that is full beyond its end stays so: the third word
    // becomes 0xFFFFFFFF.
    const Case cases[] = {
        {0, 0, {0x11, 0x22}},
        {0, 4, {0x11, 0x22, 0, 0}},
        {BitsetRep::kFillAll, 1, {0x11, 0x22}},
        {BitsetRep::kFillAll, 3, {0x11, 0x22, 0xFFFFFFFFu}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "fill " << c.fill << ", at least " << c.minWords);
        BitsetRep* source = BitsetRep::Create(2, c.fill);
        source->Words()[0] = 0x11;
        source->Words()[1] = 0x22;
        BitsetRep* copy = source->Copy(c.minWords);
        const Layout layout = ReadLayout(copy);
        EXPECT_EQ(layout.refCount, 0);
        EXPECT_EQ(layout.fill, c.fill);
        EXPECT_EQ(layout.words, c.expected);
        // Destroy works only without references. Copy hands out a count of 0, so no Release is
        // needed before it.
        EXPECT_EQ(copy->Destroy(), S_OK);
        EXPECT_EQ(source->Destroy(), S_OK);
    }
}

TEST(BitsetRep, InterfaceCountsCopiesAndClones)
{
    Bitset set;
    *set.WordAt(2) = 9;
    IVYRBitset* rep = set.Rep();

    IUnknown* unknown = nullptr;
    ASSERT_EQ(rep->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&unknown)), S_OK);
    EXPECT_EQ(rep->Destroy(), E_FAIL); // still referenced
    EXPECT_EQ(unknown->Release(), 1u);
    void* other = &set;
    EXPECT_EQ(rep->QueryInterface(kUnrelatedIid, &other), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    ULONG count = 0;
    EXPECT_EQ(rep->GetWordCount(&count), S_OK);
    EXPECT_EQ(count, 3u);
    DWORD words[3] = {};
    LONG fill = 1;
    // Two of three words are copied, and S_FALSE reports the rest. words[2] keeps its initial 0
    // although the set holds 9 there, so nothing is written beyond the requested count.
    EXPECT_EQ(rep->CopyWords(2, words, &fill), S_FALSE); // one word left out
    EXPECT_EQ(words[1], 0u);
    EXPECT_EQ(words[2], 0u);
    EXPECT_EQ(fill, 0);
    EXPECT_EQ(rep->CopyWords(3, words, &fill), S_OK);
    EXPECT_EQ(words[2], 9u);

    IVYRBitset* clone = nullptr;
    // Unlike Copy, Clone hands over one reference, which the caller has to release.
    ASSERT_EQ(rep->Clone(&clone), S_OK);
    ASSERT_NE(clone, rep);
    EXPECT_EQ(ReadLayout(static_cast<BitsetRep*>(clone)).words, (std::vector<DWORD>{0, 0, 9}));
    EXPECT_EQ(clone->Release(), 0u); // one reference: the last release frees it
}

} // namespace
