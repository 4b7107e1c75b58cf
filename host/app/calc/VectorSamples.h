// A channel's samples held in a vector, read through IEnumFloatEx: what tests and benchmarks hand
// the calculation engine as a source, growing while a record takes data, at one sample a tick.
#pragma once

#include "host/api/IEnumFloatEx.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Kymorex::Calc {

// A record's samples as a test or a benchmark feeds them: they grow until the record is finished.
struct GrowingSamples {
    std::vector<float> samples;
    bool finished = false;
};

class VectorSamples final : public IEnumFloatEx {
public:
    explicit VectorSamples(std::shared_ptr<GrowingSamples> data, LONG position = 0)
        : mData(std::move(data)), mPosition(position)
    {
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (iid != IID_IUnknown && iid != IID_IEnumFloatEx) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IEnumFloatEx*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override
    {
        const ULONG left = --mReferences;
        if (left == 0)
            delete this;
        return left;
    }
    HRESULT STDMETHODCALLTYPE Clone(IEnumFloatEx** clone) override
    {
        *clone = new VectorSamples(mData, mPosition);
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) override
    {
        const LONG to = std::clamp<LONG>(mPosition + count, 0, static_cast<LONG>(mData->samples.size()));
        *skipped = to - mPosition;
        mPosition = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) override
    {
        *position = mPosition;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAtEnd() override
    {
        return mData->finished && mPosition >= static_cast<LONG>(mData->samples.size()) ? S_OK : S_FALSE;
    }
    HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) override
    {
        *ratio = {1, 1, 0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Next(LONG count, float* out, LONG* got) override
    {
        const LONG n = std::min<LONG>(count, static_cast<LONG>(mData->samples.size()) - mPosition);
        *got = std::max<LONG>(n, 0);
        std::copy_n(mData->samples.begin() + mPosition, *got, out);
        mPosition += *got;
        return *got > 0 ? S_OK : S_FALSE;
    }

private:
    ~VectorSamples() = default;

    ULONG mReferences = 1;
    std::shared_ptr<GrowingSamples> mData;
    LONG mPosition;
};

} // namespace Kymorex::Calc
