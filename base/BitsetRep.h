// The reference-counted representation behind VYR::Bitset. Its layout is shared with other
// modules through IVYRBitset, so the field offsets are part of the interface: table 0,
// reference count 8, word count 16, fill flag 20, words from 24.
#pragma once

#include "base/IVYRBitset.h"
#include "base/SimpleUnknownImp1.h"

#include <cstddef>

namespace VYR {

class BitsetRep final : public SimpleUnknownImp1<IVYRBitset, 0> {
public:
    // Fewer words are never stored, so that small sets need no growth.
    static constexpr ULONG kMinWords = 2;
    // The fill flag that stands for every bit beyond the stored words.
    static constexpr LONG kFillAll = -1;

    // A new representation with max(words, 2) words, each the fill word; reference count 0.
    static BitsetRep* Create(ULONG words, LONG fill);
    // A new representation with max(minWords, word count, 2) words: these words, the rest the
    // fill word, the same fill flag; reference count 0.
    BitsetRep* Copy(ULONG minWords = 0) const;

    ULONG WordCount() const noexcept { return mWordCount; }
    LONG Fill() const noexcept { return mFill; }
    DWORD FillWord() const noexcept { return mFill != 0 ? 0xFFFFFFFFu : 0u; }
    void SetFill(LONG fill) noexcept { mFill = fill; }
    DWORD* Words() noexcept { return reinterpret_cast<DWORD*>(reinterpret_cast<std::byte*>(this) + kWordsOffset); }
    const DWORD* Words() const noexcept
    {
        return reinterpret_cast<const DWORD*>(reinterpret_cast<const std::byte*>(this) + kWordsOffset);
    }

    LONG STDMETHODCALLTYPE GetVersion() override;                                           // 3
    HRESULT STDMETHODCALLTYPE Destroy() override;                                           // 4
    HRESULT STDMETHODCALLTYPE GetWordCount(ULONG* count) override;                          // 5
    HRESULT STDMETHODCALLTYPE CopyWords(ULONG capacity, DWORD* words, LONG* fill) override; // 6
    HRESULT STDMETHODCALLTYPE Clone(IVYRBitset** clone) override;                           // 7
    void STDMETHODCALLTYPE DeleteThis() override;                                           // 8

    static constexpr std::size_t kWordsOffset = 24;

    // The words share the header's block, so it is freed whole, whatever its size.
    static void operator delete(void* block) { ::operator delete(block); }

private:
    BitsetRep(ULONG words, LONG fill) noexcept : mWordCount(words), mFill(fill) {}
    ~BitsetRep() override = default;

    LONG mReserved = 0; // keeps the word count at offset 16
    ULONG mWordCount;
    LONG mFill; // 0, or kFillAll: every bit at and above 32 x word count is set
};

static_assert(sizeof(BitsetRep) == BitsetRep::kWordsOffset);

} // namespace VYR
