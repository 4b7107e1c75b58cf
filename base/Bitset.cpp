#include "base/Bitset.h"

#include <algorithm>
#include <limits>
#include <new>

namespace VYR {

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
        BitsetRep* grown = mRep->Copy(i + 1);
        grown->AddRef();
        Release();
        mRep = grown;
    }
    return mRep->Words() + i;
}

} // namespace VYR
