/*
 * Checks how a Bitset is stored in a binary stream and read back. Written and ReadInto each wrap
 * one trip through a MemoryStream, so the tests work on plain byte vectors. The stored form is a
 * version, the fill flag, the word count, its negation and the words.
 */
#include "base/BinStream.h"
#include "base/Bitset.h"
#include "base/StorageBinIStreamLite.h"
#include "base/StorageBinOStreamLite.h"
#include "base/XVYR.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using VYR::Bitset;
using VYR::BitsetRep;

Bytes Longs(std::initializer_list<LONG> values)
{
    Bytes bytes;
    for (LONG value : values) {
        const auto bits = static_cast<ULONG>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>(bits >> shift));
    }
    return bytes;
}

Bytes Written(const Bitset& set)
{
    MemoryStream* stream = MemoryStream::Create();
    {
        StorageBinOStreamLite out(stream);
        // EXPECT and not ASSERT: the ASSERT macros return without a value, which a function
        // returning Bytes does not allow.
        EXPECT_EQ(set.Write(out), S_OK);
        EXPECT_EQ(out.Close(), S_OK);
    }
    Bytes bytes = stream->Bytes();
    stream->Release();
    return bytes;
}

// Reads a set from the stored bytes into a new set; the code of Read, or of the XVYR it threw.
HRESULT ReadInto(Bitset& set, const Bytes& bytes)
{
    MemoryStream* stream = MemoryStream::Create(bytes);
    HRESULT code = S_OK;
    {
        StorageBinIStreamLite in(stream);
        try {
            // Catching here lets the Release below run after corrupt input too. The inner block
            // ends the reader's life before the stream is released.
            code = set.Read(in);
        } catch (const XVYR& error) {
            code = error.GetCode();
        }
    }
    stream->Release();
    return code;
}

TEST(BitsetStream, StoredForm)
{
    Bitset set;
    set.Set(0);
    set.Set(2);
    // Bits 0 and 2 make the word 1 + 4 = 5. Before it stand version 1, fill 0, count 2 and the
    // check -2 as FE FF FF FF.
    EXPECT_EQ(Written(set), (Bytes{0x01, 0, 0, 0, 0, 0, 0, 0, 0x02, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, //
                                   0x05, 0, 0, 0, 0, 0, 0, 0}));

    Bitset all;
    all.Rep()->SetFill(BitsetRep::kFillAll);
    *all.WordAt(2) = 0x80000000u;
    EXPECT_EQ(Written(all), Longs({1, -1, 3, -3, 0, 0, static_cast<LONG>(0x80000000u)}));
}

TEST(BitsetStream, RoundTrips)
{
    Bitset sparse;
    sparse.Set(3);
    sparse.Set(4000);
    Bitset filled;
    filled.SetFirst(40);
    filled.Rep()->SetFill(BitsetRep::kFillAll);
    for (const Bitset* original : {&sparse, &filled}) {
        Bitset read;
        ASSERT_EQ(ReadInto(read, Written(*original)), S_OK);
        EXPECT_TRUE(read == *original);
        // Equality ignores how many words are stored, so the count is compared separately. Bit
        // 4000 lies in word 125, which makes 126 words.
        EXPECT_EQ(read.Rep()->WordCount(), original->Rep()->WordCount());
    }
}

TEST(BitsetStream, BadInput)
{
    struct Case {
        const char* what;
        Bytes bytes;
        HRESULT code;
    };
    const Case cases[] = {
        {"a later version", Longs({2, 0, 2, -2, 0, 0}), VYR::kBinNewerVersion},
        {"a check that does not match", Longs({1, 0, 2, -1, 0, 0}), VYR::kBinCorrupt},
        {"a negative count with a matching check", Longs({1, 0, -2, 2, 0, 0}), VYR::kBinCorrupt},
        {"a huge count with little data", Longs({1, 0, 0x7FFFFFFF, -0x7FFFFFFF, 1, 2, 3}), E_FAIL},
        {"words missing", Longs({1, 0, 3, -3, 1}), E_FAIL},
        {"a header cut short", Longs({1, 0, 3}), E_FAIL},
        {"nothing at all", {}, E_FAIL},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bitset set;
        EXPECT_EQ(ReadInto(set, c.bytes), c.code);
        // The huge count asks for almost 8 GB of words. Growth must stay within 64 KB when the
        // data ends early.
        EXPECT_LE(set.Rep()->WordCount(), 16384u);
    }
}

TEST(BitsetStream, ReadingKeepsWordsBeyondTheStoredOnesAndNormalisesTheFill)
{
    // Reading does not shrink or clear a longer set: the two stored words replace words 0 and 1,
    // and word 3 keeps its 9.
    Bitset set;
    *set.WordAt(3) = 9;
    ASSERT_EQ(ReadInto(set, Longs({1, 5, 2, -2, 1, 2})), S_OK);
    EXPECT_EQ(set.Rep()->Fill(), BitsetRep::kFillAll); // any nonzero flag reads as "all beyond"
    EXPECT_EQ(set.Rep()->Words()[0], 1u);
    EXPECT_EQ(set.Rep()->Words()[1], 2u);
    EXPECT_EQ(set.Rep()->Words()[3], 9u);

    Bitset empty;
    ASSERT_EQ(ReadInto(empty, Longs({1, 0, 0, 0})), S_OK);
    EXPECT_EQ(empty.EndBit(), 0);
}

} // namespace
