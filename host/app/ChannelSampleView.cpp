/*
 * Reads one channel's samples straight out of the document's content: a view holds a reference to
 * the document and two indexes, and looks its block up again on each call. Create turns ticks into
 * sample indexes through RatioOf; after that, position and end are counted in samples. Next, Skip
 * and IsAtEnd measure against Available, which is worked out anew each time, so samples added
 * between two calls show up in the later one.
 */
#include "host/app/ChannelSampleView.h"

#include "host/api/IEventEnum.h"
#include "host/app/DataDocument.h"
#include "host/framework/Guarded.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <numeric>

namespace Kymorex {

namespace {

constexpr LONGLONG kLongMax = std::numeric_limits<LONG>::max();
// A ratio that is no whole fraction is given in millionths.
constexpr LONGLONG kRatioDenominator = 1000000;

} // namespace

// Tries whole ticks per sample, then whole samples per tick, then millionths. A tick of 0.001 and
// a sample interval of 0.01 give 1/10; 0.01 and 0.004 give 2.5 samples per tick, so
// 2500000/1000000, reduced to 5/2.
KymoRateRatio ChannelSampleView::RatioOf(double tickSeconds, double sampleSeconds)
{
    // Written as negated comparisons so that NaN lands here too. The 1/1 answer keeps the
    // denominator from being 0 for firstSampleFrom.
    if (!(tickSeconds > 0.0) || !(sampleSeconds > 0.0) || !std::isfinite(tickSeconds) || !std::isfinite(sampleSeconds))
        return {1, 1, 0};
    const double ticksPerSample = sampleSeconds / tickSeconds;
    const double rounded = std::round(ticksPerSample);
    // The tolerance is relative because a quotient of two decimal intervals is rarely exact; the
    // upper limit keeps the cast within LONGLONG.
    if (rounded >= 1.0 && std::fabs(ticksPerSample - rounded) < 1e-9 * rounded && rounded < 1e12)
        return {1, static_cast<LONGLONG>(rounded), 0};
    const double samplesPerTick = tickSeconds / sampleSeconds;
    const double whole = std::round(samplesPerTick);
    if (whole >= 1.0 && std::fabs(samplesPerTick - whole) < 1e-9 * whole && whole < 1e12)
        return {static_cast<LONGLONG>(whole), 1, 0};
    // The cap bounds the product at 1e12, and the floor of 1 keeps a very small ratio from
    // rounding to 0.
    LONGLONG numerator = std::max<LONGLONG>(1, std::llround(std::min(samplesPerTick, 1e6) * kRatioDenominator));
    const LONGLONG common = std::gcd(numerator, kRatioDenominator);
    return {numerator / common, kRatioDenominator / common, 0};
}

ChannelSampleView* ChannelSampleView::Create(DataDocument& document, LONG record, LONG channel, LONG offset,
                                             LONG endOffset)
{
    const DataFileContent& content = document.Content();
    if (record < 0 || channel < 0 || offset < 0 || static_cast<std::size_t>(record) >= content.blocks.size())
        return nullptr;
    const RecordedBlock& block = content.blocks[static_cast<std::size_t>(record)];
    if (static_cast<std::size_t>(channel) >= block.intervals.size())
        return nullptr;
    // A record's tick is the shortest interval among its channels, so its fastest channel has the
    // ratio 1/1.
    double tickSeconds = std::numeric_limits<double>::infinity();
    for (double interval : block.intervals)
        tickSeconds = std::min(tickSeconds, interval);
    const KymoRateRatio ratio = RatioOf(tickSeconds, block.intervals[static_cast<std::size_t>(channel)]);
    // The first sample at or after a tick.
    auto firstSampleFrom = [&ratio](LONGLONG tick) {
        // Rounds up: at 1/10, tick 25 gives (25 + 9) / 10 = 3, the sample at tick 30.
        return (tick * ratio.numerator + ratio.denominator - 1) / ratio.denominator;
    };
    // An end before the start is raised to the start, which makes an empty view.
    const LONGLONG end = endOffset >= kRecordEndOffset ? std::numeric_limits<LONGLONG>::max()
                                                       : firstSampleFrom(std::max<LONG>(endOffset, offset));
    return new ChannelSampleView(document, static_cast<std::size_t>(record), static_cast<std::size_t>(channel),
                                 firstSampleFrom(offset), end);
}

ChannelSampleView::ChannelSampleView(DataDocument& document, std::size_t record, std::size_t channel,
                                     LONGLONG position, LONGLONG endSample)
    : mDocument(ComPtr<DataDocument>::Share(&document)), mRecord(record), mChannel(channel), mPosition(position),
      mEndSample(endSample)
{
}

ChannelSampleView::~ChannelSampleView() = default;

HRESULT ChannelSampleView::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumFloatEx) {
        *object = static_cast<IEnumFloatEx*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ChannelSampleView::AddRef()
{
    return ++mReferences;
}

ULONG ChannelSampleView::Release()
{
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

LONGLONG ChannelSampleView::Available() const
{
    const RecordedBlock& block = mDocument->Content().blocks[mRecord];
    const LONGLONG kept =
        mChannel < block.samples.size() ? static_cast<LONGLONG>(block.samples[mChannel].size()) : LONGLONG{0};
    // A view may end beyond the samples kept so far; the last bound keeps counts within a LONG.
    return std::min({kept, mEndSample, kLongMax});
}

bool ChannelSampleView::IsGrowing() const
{
    return mDocument->Input().OpenRecord() == mRecord;
}

HRESULT ChannelSampleView::Clone(IEnumFloatEx** clone)
{
    if (clone == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        *clone = new ChannelSampleView(*mDocument.Get(), mRecord, mChannel, mPosition, mEndSample);
        return S_OK;
    });
}

HRESULT ChannelSampleView::Skip(LONG count, LONG* skipped)
{
    // A negative count goes back, at most to 0. The position may start beyond Available, and
    // taking the larger of the two as upper bound keeps a forward skip from moving it back. From 5
    // with 8 available, a skip of 10 moves 3.
    const LONGLONG moved = std::clamp<LONGLONG>(mPosition + count, 0, std::max(Available(), mPosition)) - mPosition;
    mPosition += moved;
    if (skipped != nullptr)
        *skipped = static_cast<LONG>(moved);
    return S_OK;
}

HRESULT ChannelSampleView::GetPosition(LONG* position)
{
    if (position == nullptr)
        return E_POINTER;
    *position = static_cast<LONG>(std::min(mPosition, kLongMax));
    return S_OK;
}

HRESULT ChannelSampleView::IsAtEnd()
{
    return mPosition >= Available() && !IsGrowing() ? S_OK : S_FALSE;
}

HRESULT ChannelSampleView::GetRateRatio(KymoRateRatio* ratio)
{
    if (ratio == nullptr)
        return E_POINTER;
    const RecordedBlock& block = mDocument->Content().blocks[mRecord];
    double tickSeconds = std::numeric_limits<double>::infinity();
    for (double interval : block.intervals)
        tickSeconds = std::min(tickSeconds, interval);
    *ratio = RatioOf(tickSeconds, block.intervals[mChannel]);
    return S_OK;
}

HRESULT ChannelSampleView::Next(LONG count, float* samples, LONG* got)
{
    if (got != nullptr)
        *got = 0;
    if (count < 0)
        return E_INVALIDARG;
    if (got == nullptr || (samples == nullptr && count > 0))
        return E_POINTER;
    // A position beyond Available gives a negative difference, which becomes 0.
    const LONGLONG n = std::clamp<LONGLONG>(Available() - mPosition, 0, count);
    // S_FALSE means nothing to read now, not the end; a shorter read than asked for is still S_OK.
    if (n == 0)
        return S_FALSE;
    // Reached only with a sample to give, so Available has already found the channel's vector.
    const std::vector<float>& kept = mDocument->Content().blocks[mRecord].samples[mChannel];
    std::memcpy(samples, kept.data() + mPosition, static_cast<std::size_t>(n) * sizeof(float));
    mPosition += n;
    *got = static_cast<LONG>(n);
    return S_OK;
}

} // namespace Kymorex
