// The host's event detection over a long record: ten minutes of one channel at 1000 samples per
// second, read through an event enumerator, beside a plain pass that reads the same samples
// through the same interface and keeps their maximum, so that the detection's own share shows.
// A third run places the enumerator in the record's middle: it runs the detector from the start.
#include "host/api/IEventEnum.h"
#include "host/app/calc/CompositeCalcEnum.h"
#include "host/app/calc/VectorSamples.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr LONG kTicks = 10 * 60 * 1000;

// The finished record, shared by every source the benchmarks make.
const std::shared_ptr<Kymorex::Calc::GrowingSamples>& Record()
{
    static const auto samples = [] {
        auto made = std::make_shared<Kymorex::Calc::GrowingSamples>();
        made->samples.resize(kTicks);
        for (LONG i = 0; i < kTicks; ++i)
            made->samples[static_cast<std::size_t>(i)] = static_cast<float>(1.5 * std::sin(10 * i * 0.001));
        made->finished = true;
        return made;
    }();
    return samples;
}

IEnumFloatEx* NewRecordSamples()
{
    return new Kymorex::Calc::VectorSamples(Record());
}

void PlainPass(benchmark::State& state)
{
    Record(); // made before the timing starts
    for (auto _ : state) {
        auto samples = ComPtr<IEnumFloatEx>::Adopt(NewRecordSamples());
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
    Record();
    Hox::HostString* text = Hox::HostString::Create(u"EventMax(ch1,PeakCyc(ch1,1,0,300))");
    std::size_t found = 0;
    for (auto _ : state) {
        auto calculation =
            ComPtr<IKymoCalcEnum>::Adopt(Kymorex::Calc::CompositeCalcEnum::Create(Kymorex::Calc::EnumFault::None));
        calculation->SetExpression(text, nullptr);
        IUnknown* sources[] = {NewRecordSamples()};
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
