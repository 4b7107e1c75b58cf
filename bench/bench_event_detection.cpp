// The host's event detection over a long record: ten minutes of one channel at 1000 samples per
// second, read through an event enumerator, beside a plain pass that reads the same samples
// through the same interface and keeps their maximum, so that the detection's own share shows.
// A third run places the enumerator in the record's middle: it runs the detector from the start.
#include "host/api/IEventEnum.h"
#include "host/app/calc/CompositeCalcEnum.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

constexpr LONG kTicks = 10 * 60 * 1000;

const std::vector<float>& Record()
{
    static const std::vector<float> samples = [] {
        std::vector<float> made(kTicks);
        for (LONG i = 0; i < kTicks; ++i)
            made[static_cast<std::size_t>(i)] = static_cast<float>(1.5 * std::sin(10 * i * 0.001));
        return made;
    }();
    return samples;
}

// The record's samples, complete.
class RecordSamples final : public IEnumFloatEx {
public:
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
        *clone = new RecordSamples;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) override
    {
        const LONG to = std::clamp<LONG>(mPosition + count, 0, kTicks);
        *skipped = to - mPosition;
        mPosition = to;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) override
    {
        *position = mPosition;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsAtEnd() override { return mPosition >= kTicks ? S_OK : S_FALSE; }
    HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) override
    {
        *ratio = {1, 1, 0};
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Next(LONG count, float* samples, LONG* got) override
    {
        *got = std::min(count, kTicks - mPosition);
        std::copy_n(Record().begin() + mPosition, *got, samples);
        mPosition += *got;
        return *got > 0 ? S_OK : S_FALSE;
    }

private:
    ULONG mReferences = 1;
    LONG mPosition = 0;
};

void PlainPass(benchmark::State& state)
{
    for (auto _ : state) {
        auto samples = ComPtr<IEnumFloatEx>::Adopt(new RecordSamples);
        float piece[4096];
        float highest = -INFINITY;
        LONG got = 0;
        while (samples->Next(4096, piece, &got) == S_OK) {
            for (LONG i = 0; i < got; ++i)
                highest = std::max(highest, piece[i]);
        }
        benchmark::DoNotOptimize(highest);
    }
    state.SetItemsProcessed(state.iterations() * kTicks);
}
BENCHMARK(PlainPass)->Unit(benchmark::kMillisecond);

void DetectEvents(benchmark::State& state, LONG from)
{
    Hox::HostString* text = Hox::HostString::Create(u"EventMax(ch1,PeakCyc(ch1,1,0,300))");
    std::size_t found = 0;
    for (auto _ : state) {
        auto calculation =
            ComPtr<IKymoCalcEnum>::Adopt(Kymorex::Calc::CompositeCalcEnum::Create(Kymorex::Calc::EnumFault::None));
        calculation->SetExpression(text, nullptr);
        IUnknown* sources[] = {static_cast<IEnumFloatEx*>(new RecordSamples)};
        calculation->SetSources(0, 1, sources, nullptr, 0.001, 0);
        sources[0]->Release();
        calculation->SetPosition(from);
        ComPtr<IEventEnum> events = QueryAs<IEventEnum>(calculation.Get(), IID_IEventEnum);
        KymoEventRecord buffer[100];
        ULONG count = 0;
        LONG tick = 0;
        found = 0;
        do {
            events->Next(sizeof(buffer), kRecordEndOffset, buffer, &count, &tick);
            found += count;
        } while (tick != kRecordEndOffset);
        benchmark::DoNotOptimize(found);
    }
    text->Release();
    state.SetItemsProcessed(state.iterations() * kTicks);
    state.counters["events"] = static_cast<double>(found);
}
BENCHMARK_CAPTURE(DetectEvents, whole record, 0)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DetectEvents, from the middle, kTicks / 2)->Unit(benchmark::kMillisecond);

} // namespace
