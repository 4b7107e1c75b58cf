// What the calculation engine's tests share: a module-like data source that hands a channel's
// samples to a data file's input, and calculations made and read through their interfaces.
#pragma once

#include "host/api/IEventEnum.h"
#include "host/api/IKymoCalcEnum.h"
#include "host/api/IKymoDataSource.h"
#include "host/app/calc/CompositeCalcEnum.h"
#include "host/app/calc/VectorSamples.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace CalcTesting {

using Kymorex::Calc::GrowingSamples;
using Kymorex::Calc::VectorSamples;

inline ComPtr<IVYRString> Text(const std::u16string& text)
{
    return ComPtr<IVYRString>::Adopt(Hox::HostString::Create(text));
}

inline std::u16string TextOf(IVYRString* text)
{
    std::u16string words;
    if (text != nullptr)
        Hox::HostString::TextOf(text, words);
    return words;
}

// A calculation of `expression` over one channel of samples at 1 kHz, positioned at `tick`.
inline ComPtr<IEventEnum> EventsOver(const std::u16string& expression, std::shared_ptr<GrowingSamples> data,
                                     LONG tick = 0, Kymorex::Calc::EnumFault fault = Kymorex::Calc::EnumFault::None)
{
    auto calculation = ComPtr<IKymoCalcEnum>::Adopt(Kymorex::Calc::CompositeCalcEnum::Create(fault));
    ComPtr<IVYRString> error;
    EXPECT_EQ(calculation->SetExpression(Text(expression).Get(), error.Out()), S_OK) << Utf16ToUtf8(TextOf(error.Get()));
    IUnknown* sources[] = {new VectorSamples(std::move(data))};
    EXPECT_EQ(calculation->SetSources(0, 1, sources, nullptr, 0.001, 0), S_OK);
    sources[0]->Release();
    EXPECT_EQ(calculation->SetPosition(tick), S_OK);
    return QueryAs<IEventEnum>(calculation.Get(), IID_IEventEnum);
}

struct Reading {
    std::vector<KymoEventRecord> events;
    std::vector<HRESULT> results;
    LONG lastTick = 0;
};

// Calls Next with a buffer of `room` events up to `endTick` until the enumerator reports the
// record's end, or it returns nothing while the record still grows.
inline Reading ReadEvents(IEventEnum* events, std::size_t room = 7, LONG endTick = kRecordEndOffset)
{
    Reading reading;
    std::vector<KymoEventRecord> buffer(room);
    for (int call = 0; call < 100000; ++call) {
        ULONG count = 0;
        LONG tick = 0;
        const HRESULT hr = events->Next(static_cast<LONG>(room * sizeof(KymoEventRecord)), endTick, buffer.data(),
                                        &count, &tick);
        reading.results.push_back(hr);
        reading.lastTick = tick;
        reading.events.insert(reading.events.end(), buffer.begin(), buffer.begin() + count);
        if (FAILED(hr) || tick == kRecordEndOffset || (count < room && tick >= endTick) || count == 0)
            break;
    }
    return reading;
}

inline std::shared_ptr<GrowingSamples> Finished(std::vector<float> samples)
{
    return std::make_shared<GrowingSamples>(GrowingSamples{std::move(samples), true});
}

// f at each of `ticks` ticks of 1 ms.
template <class Formula> std::vector<float> Sampled(int ticks, Formula f)
{
    std::vector<float> samples;
    for (int i = 0; i < ticks; ++i)
        samples.push_back(static_cast<float>(f(i * 0.001)));
    return samples;
}

inline bool SameEvent(const KymoEventRecord& a, const KymoEventRecord& b)
{
    return a.tick == b.tick && a.tickOffset == b.tickOffset &&
           ((std::isnan(a.value) && std::isnan(b.value)) || a.value == b.value);
}

inline bool SameEvents(const std::vector<KymoEventRecord>& a, const std::vector<KymoEventRecord>& b)
{
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), SameEvent);
}

} // namespace CalcTesting
