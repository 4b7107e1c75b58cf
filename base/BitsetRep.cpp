/*
 * Allocates bit-set representations as one block, header first and words after it, and serves them
 * to other modules through the interface slots. Create sets the words from the fill flag, Copy
 * overwrites the leading ones with its own, and Clone wraps Copy, turning a failed allocation into
 * a result code.
 */
#include "base/BitsetRep.h"

#include <algorithm>
#include <new>

namespace VYR {

BitsetRep* BitsetRep::Create(ULONG words, LONG fill)
{
    words = std::max(words, kMinWords);
    // The words live behind the header in the same block.
    void* block = ::operator new(kWordsOffset + static_cast<std::size_t>(words) * sizeof(DWORD));
    auto* rep = ::new (block) BitsetRep(words, fill);
    std::fill_n(rep->Words(), words, rep->FillWord());
    return rep;
}

BitsetRep* BitsetRep::Copy(ULONG minWords) const
{
    // Create has set every word to the fill word, so only the leading ones need copying: 3 words
    // with minWords 5 leave words 3 and 4 as fill.
    BitsetRep* copy = Create(std::max(minWords, mWordCount), mFill);
    std::copy_n(Words(), mWordCount, copy->Words());
    return copy;
}

LONG STDMETHODCALLTYPE BitsetRep::GetVersion()
{
    return 1;
}

HRESULT STDMETHODCALLTYPE BitsetRep::Destroy()
{
    if (mRefCount != 0)
        return E_FAIL;
    DeleteThis();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BitsetRep::GetWordCount(ULONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = mWordCount;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE BitsetRep::CopyWords(ULONG capacity, DWORD* words, LONG* fill)
{
    if ((words == nullptr && capacity != 0) || fill == nullptr)
        return E_POINTER;
    // A short buffer gets the leading words and S_FALSE; capacity 0 with null words fetches just
    // the fill flag.
    std::copy_n(Words(), std::min(capacity, mWordCount), words);
    *fill = mFill;
    return capacity < mWordCount ? S_FALSE : S_OK;
}

HRESULT STDMETHODCALLTYPE BitsetRep::Clone(IVYRBitset** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    *clone = nullptr;
    try {
        BitsetRep* copy = Copy();
        // Create starts the count at 0; this gives the caller its one reference.
        copy->AddRef();
        *clone = copy;
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

void STDMETHODCALLTYPE BitsetRep::DeleteThis()
{
    delete this;
}

} // namespace VYR
