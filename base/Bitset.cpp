#include "base/Bitset.h"

#include "base/BinIStream.h"
#include "base/BinOStream.h"
#include "base/ChannelListText.h"
#include "base/LocaleInfo.h"
#include "base/XVYR.h"
#include "hostclient/LoadResourceString.h"

#include <algorithm>
#include <bit>
#include <limits>
#include <new>

namespace VYR {

namespace {

constexpr ULONG kBitsPerWord = 32;
// Stored words arrive in pieces of this many and the set grows as they come, so a count that
// claims more than the stream holds fails at the end of the data instead of allocating on trust.
constexpr ULONG kChunkWords = 16384;
// The host's word for every channel.
constexpr UINT kAllChannelsId = 22033;

const String& HostKeyword()
{
    static const String keyword = [] {
        String text;
        LoadResourceString(text, nullptr, kAllChannelsId, true);
        return text;
    }();
    return keyword;
}

} // namespace

Bitset::Bitset(BitsetRep* rep) noexcept : mRep(rep)
{
    mRep->AddRef();
}

Bitset::Bitset() : Bitset(BitsetRep::Create(BitsetRep::kMinWords, 0)) {}

Bitset::Bitset(const Bitset& other) : Bitset(other.mRep->Copy()) {}

Bitset& Bitset::operator=(const Bitset& other)
{
    // Copy first, so that assigning a set to itself keeps its words.
    BitsetRep* copy = other.mRep->Copy();
    copy->AddRef();
    Release();
    mRep = copy;
    return *this;
}

void Bitset::Release() noexcept
{
    if (mRep != nullptr)
        mRep->Release();
    mRep = nullptr;
}

void Bitset::Clear() noexcept
{
    std::fill_n(mRep->Words(), mRep->WordCount(), 0u);
    mRep->SetFill(0);
}

DWORD* Bitset::WordAt(ULONG i)
{
    if (i >= mRep->WordCount()) {
        if (i == std::numeric_limits<ULONG>::max())
            throw std::bad_alloc(); // one word more than a 32-bit count can hold
        Grow(i + 1);
    }
    return mRep->Words() + i;
}

void Bitset::Grow(ULONG count)
{
    if (count <= mRep->WordCount())
        return;
    BitsetRep* grown = mRep->Copy(count);
    grown->AddRef();
    Release();
    mRep = grown;
}

bool Bitset::Test(ULONG bit) const noexcept
{
    const ULONG word = bit / kBitsPerWord;
    if (word >= mRep->WordCount())
        return mRep->Fill() != 0;
    return (mRep->Words()[word] >> (bit % kBitsPerWord) & 1u) != 0;
}

void Bitset::Set(ULONG bit)
{
    const ULONG word = bit / kBitsPerWord;
    if (word >= mRep->WordCount() && mRep->Fill() != 0)
        return;
    *WordAt(word) |= 1u << (bit % kBitsPerWord);
}

void Bitset::SetFirst(ULONG count)
{
    if (count == 0)
        return;
    const ULONG last = (count - 1) / kBitsPerWord;
    WordAt(last);
    DWORD* words = mRep->Words();
    std::fill_n(words, last, 0xFFFFFFFFu);
    const ULONG bits = count - last * kBitsPerWord;
    words[last] |= bits == kBitsPerWord ? 0xFFFFFFFFu : (1u << bits) - 1;
}

LONG Bitset::EndBit() const noexcept
{
    if (mRep->Fill() != 0)
        return -1;
    const DWORD* words = mRep->Words();
    for (ULONG i = mRep->WordCount(); i-- > 0;) {
        if (words[i] != 0)
            return static_cast<LONG>(i * kBitsPerWord + kBitsPerWord - std::countl_zero(words[i]));
    }
    return 0;
}

bool Bitset::operator==(const Bitset& other) const noexcept
{
    if ((mRep->Fill() != 0) != (other.mRep->Fill() != 0))
        return false;
    const BitsetRep* shorter = mRep->WordCount() <= other.mRep->WordCount() ? mRep : other.mRep;
    const BitsetRep* longer = shorter == mRep ? other.mRep : mRep;
    const ULONG common = shorter->WordCount();
    if (!std::equal(shorter->Words(), shorter->Words() + common, longer->Words()))
        return false;
    const DWORD fill = shorter->FillWord();
    return std::all_of(longer->Words() + common, longer->Words() + longer->WordCount(),
                       [fill](DWORD word) { return word == fill; });
}

Bitset& Bitset::operator|=(const Bitset& other)
{
    const ULONG mine = mRep->WordCount();
    const ULONG theirs = other.mRep->WordCount();
    const DWORD* source = other.mRep->Words();
    if (theirs > mine && mRep->Fill() == 0) {
        // With the other's fill the result's fill covers everything beyond its words, so the
        // other's clear words must be stored too, or they would read as set.
        ULONG needed = theirs;
        if (other.mRep->Fill() == 0) {
            while (needed > mine && source[needed - 1] == 0)
                --needed;
        }
        Grow(needed);
    }
    DWORD* words = mRep->Words();
    const ULONG count = mRep->WordCount();
    const ULONG common = std::min(count, theirs);
    for (ULONG i = 0; i < common; ++i)
        words[i] |= source[i];
    if (other.mRep->Fill() != 0) {
        std::fill(words + common, words + count, 0xFFFFFFFFu);
        mRep->SetFill(BitsetRep::kFillAll);
    }
    return *this;
}

Bitset& Bitset::operator^=(const Bitset& other)
{
    const ULONG mine = mRep->WordCount();
    const ULONG theirs = other.mRep->WordCount();
    const DWORD* source = other.mRep->Words();
    if (theirs > mine) {
        // Words that the other stores beyond this set's differ from this set's fill word
        // after the operation whenever they are nonzero, or whenever the fill flags differ.
        ULONG needed = theirs;
        if (other.mRep->Fill() == 0) {
            while (needed > mine && source[needed - 1] == 0)
                --needed;
        }
        Grow(needed);
    }
    DWORD* words = mRep->Words();
    const ULONG count = mRep->WordCount();
    const ULONG common = std::min(count, theirs);
    for (ULONG i = 0; i < common; ++i)
        words[i] ^= source[i];
    if (other.mRep->Fill() != 0) {
        for (ULONG i = common; i < count; ++i)
            words[i] = ~words[i];
        mRep->SetFill(mRep->Fill() != 0 ? 0 : BitsetRep::kFillAll);
    }
    return *this;
}

HRESULT Bitset::Read(BinIStream& in)
{
    LONG version = 0;
    LONG fill = 0;
    LONG count = 0;
    LONG check = 0;
    if (!(in.ReadRaw(&version, 4) && in.ReadRaw(&fill, 4) && in.ReadRaw(&count, 4) && in.ReadRaw(&check, 4)))
        return E_FAIL;
    if (version > kStoredVersion)
        throw XVYR(kBinNewerVersion);
    // The check word is minus the count, in 32-bit wrap-around.
    if (static_cast<ULONG>(check) != 0u - static_cast<ULONG>(count) || count < 0)
        throw XVYR(kBinCorrupt);
    // Every reader takes a nonzero flag for "all beyond", so it is kept as the one value that says so.
    mRep->SetFill(fill != 0 ? BitsetRep::kFillAll : 0);
    const auto total = static_cast<ULONG>(count);
    ULONG done = 0;
    while (done < total) {
        const ULONG want = std::min(total - done, kChunkWords);
        if (done + want > mRep->WordCount())
            Grow(std::min(total, std::max(done + want, 2 * done)));
        if (!in.ReadRaw(mRep->Words() + done, std::size_t{want} * sizeof(DWORD)))
            break;
        done += want;
    }
    return in.IsGood() ? S_OK : E_FAIL;
}

HRESULT Bitset::Write(BinOStream& out) const
{
    const auto count = static_cast<LONG>(mRep->WordCount());
    const LONG header[4] = {kStoredVersion, mRep->Fill(), count, -count};
    out.WriteRaw(header, sizeof header);
    out.WriteRaw(mRep->Words(), std::size_t{mRep->WordCount()} * sizeof(DWORD));
    return out.GetStatus();
}

Bitset Bitset::FromText(const String& text, const String& keyword)
{
    const String& word = keyword.IsEmpty() ? HostKeyword() : keyword;
    Bitset built;
    if (ContainsKeyword(text.View(), word.View())) {
        built.Rep()->SetFill(BitsetRep::kFillAll);
        std::fill_n(built.Rep()->Words(), built.Rep()->WordCount(), 0xFFFFFFFFu);
        return built;
    }
    ParseChannelList(text.View(), LocaleInfo::Get().mListSeparator, built);
    return built;
}

} // namespace VYR
