// The samples of one channel that a VectorDataAdder hands to the host: a copy of a vector of
// floats, read from position 0 on, with the channel's rate ratio to the record's ticks.
#pragma once

#include "base/InterfaceId.h"
#include "base/SimpleUnknownImp1.h"
#include "host/api/IEnumFloatEx.h"
#include "testsuite/unittesthelperlib/VYRRationalImp.h"

#include <vector>

template <> struct InterfaceId<IEnumFloatEx> {
    static constexpr const IID& value = IID_IEnumFloatEx;
};

class VectorFloatEx final : public SimpleUnknownImp1<IEnumFloatEx, 0> {
public:
    // With one reference, the caller's.
    VectorFloatEx(VYRRationalImp::Rational rateRatio, std::vector<float> samples);

    // A new one over a copy of the samples, at position 0.
    HRESULT STDMETHODCALLTYPE Clone(IEnumFloatEx** clone) override;
    // Within 0 .. the sample count.
    HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) override;
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) override;
    HRESULT STDMETHODCALLTYPE IsAtEnd() override;
    HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) override;
    HRESULT STDMETHODCALLTYPE Next(LONG count, float* samples, LONG* got) override;

private:
    LONG mPosition = 0;
    VYRRationalImp::Rational mRateRatio;
    std::vector<float> mSamples;
};
