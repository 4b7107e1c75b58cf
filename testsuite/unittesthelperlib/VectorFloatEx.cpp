/*
 * Reads a fixed vector of floats through one position, which Next and Skip move and which stays
 * between 0 and the sample count. A clone has its own samples and position, so the two can be read
 * independently.
 */
#include "testsuite/unittesthelperlib/VectorFloatEx.h"

#include <algorithm>
#include <cstring>

VectorFloatEx::VectorFloatEx(VYRRationalImp::Rational rateRatio, std::vector<float> samples)
    : SimpleUnknownImp1(1), mRateRatio(rateRatio), mSamples(std::move(samples))
{
}

HRESULT VectorFloatEx::Clone(IEnumFloatEx** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    *clone = nullptr;
    try {
        *clone = new VectorFloatEx(mRateRatio, mSamples);
    } catch (...) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT VectorFloatEx::Skip(LONG count, LONG* skipped)
{
    // The sum is made in 64 bits so that it cannot overflow. Of 10 samples at position 8, a skip
    // of 5 stops at 10 and reports 2; a skip of -20 stops at 0 and reports -8.
    const LONGLONG to = std::clamp<LONGLONG>(LONGLONG{mPosition} + count, 0, static_cast<LONGLONG>(mSamples.size()));
    if (skipped != nullptr)
        *skipped = static_cast<LONG>(to - mPosition);
    mPosition = static_cast<LONG>(to);
    return S_OK;
}

HRESULT VectorFloatEx::GetPosition(LONG* position)
{
    if (position == nullptr)
        return E_POINTER;
    *position = mPosition;
    return S_OK;
}

HRESULT VectorFloatEx::IsAtEnd()
{
    // S_OK means at the end, so an empty vector answers S_OK from the start.
    return static_cast<std::size_t>(mPosition) < mSamples.size() ? S_FALSE : S_OK;
}

HRESULT VectorFloatEx::GetRateRatio(KymoRateRatio* ratio)
{
    if (ratio == nullptr)
        return E_POINTER;
    *ratio = {mRateRatio.numerator, mRateRatio.denominator, 0};
    return S_OK;
}

HRESULT VectorFloatEx::Next(LONG count, float* samples, LONG* got)
{
    if (got == nullptr)
        return E_POINTER;
    *got = 0;
    const LONGLONG left = static_cast<LONGLONG>(mSamples.size()) - mPosition;
    // A request beyond the end is cut short and still succeeds: at position 8 of 10, asking for 5
    // copies 2. The next call then gets S_FALSE.
    const LONG n = static_cast<LONG>(std::min<LONGLONG>(count, left));
    // This also covers a count of zero or less. It comes before the buffer check, so a null buffer
    // is accepted when there is nothing to copy.
    if (n <= 0)
        return S_FALSE;
    if (samples == nullptr)
        return E_POINTER;
    std::memcpy(samples, mSamples.data() + mPosition, static_cast<std::size_t>(n) * sizeof(float));
    mPosition += n;
    *got = n;
    return S_OK;
}
