/*
 * Grows a record of a data file in steps counted in ticks. Channels are set up while no record is
 * open; the start then builds a block aside, obtains a sample enumerator for each channel that is
 * on, and only then appends the block to the document's content. Each step reads from those
 * enumerators straight into the block's sample vectors and is undone as a whole if a channel falls
 * short. Stopping bars further steps but leaves the record open; finishing closes it and drops the
 * channel setups, so the next record needs its channels set up again.
 */
#include "host/app/RecordInput.h"

#include "host/app/DataDocument.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/Clock.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace Kymorex {

namespace {

constexpr double kMicrosecondsPerSecond = 1e6;
// Samples are read from a source in pieces of this many.
constexpr LONG kReadPiece = 4096;

// Both parts must be above zero, which also keeps the divisions in Divide away from a zero
// divisor.
bool IsPositive(KymoRational value)
{
    return value.numerator > 0 && value.denominator > 0;
}

// (tick / sample) as a reduced fraction; false when it cannot be held.
bool Divide(KymoRational tick, KymoRational sample, KymoRational& quotient)
{
    // (tn / td) / (sn / sd) = (tn * sd) / (td * sn), reduced crosswise first.
    const LONGLONG a = std::gcd(tick.numerator, sample.numerator);
    const LONGLONG b = std::gcd(sample.denominator, tick.denominator);
    // With a tick of 1/1000 s and a sample period of 1/4000 s, a is 1 and b is 1000, so the
    // quotient is 4 / 1: four samples per tick.
    LONGLONG numerator = 0;
    LONGLONG denominator = 0;
    if (__builtin_mul_overflow(tick.numerator / a, sample.denominator / b, &numerator) ||
        __builtin_mul_overflow(tick.denominator / b, sample.numerator / a, &denominator))
        return false;
    // Periods that came in unreduced leave a common factor: 2/4 over 1/1 gives 2/4 here and
    // becomes 1/2.
    const LONGLONG common = std::gcd(numerator, denominator);
    quotient = {numerator / common, denominator / common};
    return true;
}

} // namespace

// An entry that is mere filler between channels keeps setUp and on false, and its rate of 0/1
// still has a valid divisor.
struct RecordInput::Channel {
    bool setUp = false;
    bool on = false;
    KymoRational samplesPerTick{0, 1}; // reduced
    double sampleSeconds = 0.0;
    ComPtr<IUnknown> unit;
    ComPtr<IKymoDataSource> source;
    ComPtr<IEnumFloatEx> samples; // while a record is open
};

RecordInput::RecordInput(DataDocument& owner) : mOwner(owner) {}

RecordInput::~RecordInput()
{
    Abandon();
}

// Rounds up, because the first sample falls at tick 0 and is due after the first tick. At 2/5
// sample per tick, samples fall at ticks 0, 2.5 and 5, so 1 tick gives (2 + 4) / 5 = 1 and 6 ticks
// give (12 + 4) / 5 = 3.
LONGLONG RecordInput::SamplesAfter(const Channel& channel, LONGLONG ticks)
{
    LONGLONG scaled = 0;
    if (__builtin_mul_overflow(ticks, channel.samplesPerTick.numerator, &scaled))
        return -1;
    // A sample falls at tick k * ticksPerSample; those before `ticks` count.
    return (scaled + channel.samplesPerTick.denominator - 1) / channel.samplesPerTick.denominator;
}

HRESULT RecordInput::SetupChannel(LONGLONG channelAndState, VARIANT_BOOL on, IUnknown* unit,
                                  KymoRational samplePeriod, KymoRational tickPeriod, IKymoDataSource* source)
{
    if (mOpen)
        return E_FAIL;
    // The low 32 bits are the channel index and the high 32 bits its state: 0x100000002 is channel
    // 2 in state 1.
    const auto bits = static_cast<ULONGLONG>(channelAndState);
    const ULONGLONG index = bits & 0xFFFFFFFFu;
    KymoRational perTick{0, 1};
    if (index >= kChannelLimit || source == nullptr || !IsPositive(samplePeriod) || !IsPositive(tickPeriod) ||
        !Divide(tickPeriod, samplePeriod, perTick))
        return E_INVALIDARG;
    // Setting up channel 3 first leaves 0 to 2 as filler, so that a channel's index also serves
    // for the block's intervals and samples.
    if (mChannels.size() <= index)
        mChannels.resize(index + 1);
    Channel& channel = mChannels[index];
    channel = Channel{};
    channel.setUp = true;
    // The state must be exactly 1 and the flag set; either one alone leaves the channel off.
    channel.on = (bits >> 32) == 1 && on != VARIANT_FALSE;
    channel.samplesPerTick = perTick;
    channel.sampleSeconds = static_cast<double>(samplePeriod.numerator) / static_cast<double>(samplePeriod.denominator);
    channel.unit = ComPtr<IUnknown>::Share(unit);
    channel.source = ComPtr<IKymoDataSource>::Share(source);
    return S_OK;
}

HRESULT RecordInput::Prepare() const
{
    if (mOpen)
        return E_FAIL;
    // A channel that is set up but off is enough: the record then grows in length without samples.
    for (const Channel& channel : mChannels) {
        if (channel.setUp)
            return S_OK;
    }
    return E_FAIL;
}

HRESULT RecordInput::Start(IKymoDataSource* source, double tickSeconds, KymoRecordStart start, LONG /*startParameter*/)
{
    if (FAILED(Prepare()))
        return E_FAIL;
    if (!std::isfinite(tickSeconds) || tickSeconds <= 0.0)
        return E_INVALIDARG;
    DataFileContent& content = mOwner.mContent;
    if (content.blocks.size() >= static_cast<std::size_t>(kRecordNext))
        return E_FAIL;

    RecordedBlock block;
    block.startUtc = std::isfinite(start.utcSeconds)
                         ? static_cast<PlatformClock::Microseconds>(std::llround(start.utcSeconds * kMicrosecondsPerSecond))
                         : PlatformClock::NowUtc();
    block.startOffset = PlatformClock::CurrentOffset();
    std::vector<ChannelSetting> settings;
    for (const Channel& channel : mChannels) {
        // A channel left out of the setup has no samples and the tick period.
        const double interval = channel.setUp ? channel.sampleSeconds : tickSeconds;
        block.intervals.push_back(interval);
        settings.push_back({interval, channel.setUp && channel.on});
    }
    block.samples.resize(mChannels.size());

    // The samples first: a source that gives none for a channel leaves the file as it was.
    for (std::size_t c = 0; c < mChannels.size(); ++c) {
        Channel& channel = mChannels[c];
        if (!channel.on)
            continue;
        // The source from the channel's own setup goes before the one passed in.
        IKymoDataSource* from = channel.source ? channel.source.Get() : source;
        if (from == nullptr || FAILED(from->GetChannelData(0, static_cast<LONG>(c), channel.samples.Out())) ||
            !channel.samples) {
            // Enumerators already obtained are let go, but the setups stay, so that the start can
            // be tried again.
            for (Channel& taken : mChannels)
                taken.samples.Reset();
            return E_FAIL;
        }
    }
    content.blocks.push_back(std::move(block));
    content.channels = std::move(settings);
    mRecord = content.blocks.size() - 1;
    mTicks = 0;
    mTickSeconds = tickSeconds;
    mOpen = true;
    mStopped = false;
    // Told once the state is set, so that a sink asking back finds the record open at 0 ticks.
    mOwner.mSinks.ReportSamplingStarted(true);
    return S_OK;
}

HRESULT RecordInput::AddTicks(LONG ticks)
{
    if (!mOpen || mStopped)
        return E_FAIL;
    if (ticks <= 0)
        return S_OK;
    // Samples due are worked out from the total, not from the step, so that rounding does not add
    // up: at 2/5 sample per tick, five steps of one tick bring the count to 1, 1, 2, 2 and 2.
    const LONGLONG total = mTicks + ticks;
    RecordedBlock& block = mOwner.mContent.blocks[mRecord];
    // What each channel holds now, to go back to when the source falls short.
    std::vector<std::size_t> before;
    for (const std::vector<float>& samples : block.samples)
        before.push_back(samples.size());
    // The samples read go back to the sources too, so that the step can be made again.
    auto undo = [&] {
        for (std::size_t c = 0; c < block.samples.size(); ++c) {
            // Zero for a channel the step had not reached yet, which is then left alone.
            const auto read = static_cast<LONG>(block.samples[c].size() - before[c]);
            LONG moved = 0;
            if (read > 0 && mChannels[c].samples)
                mChannels[c].samples->Skip(-read, &moved);
            block.samples[c].resize(before[c]);
        }
    };
    // No channel can be set up while the record is open, so mChannels and block.samples still
    // match index by index.
    for (std::size_t c = 0; c < mChannels.size(); ++c) {
        const Channel& channel = mChannels[c];
        if (!channel.on)
            continue;
        const LONGLONG wanted = SamplesAfter(channel, total);
        if (wanted < 0 || wanted > kSampleLimit) {
            undo();
            return E_INVALIDARG;
        }
        std::vector<float>& samples = block.samples[c];
        // 10000 missing samples are asked for as 4096, 4096 and 1808. A piece that comes back
        // short but not empty just leads to another round.
        while (static_cast<LONGLONG>(samples.size()) < wanted) {
            const LONG piece =
                static_cast<LONG>(std::min<LONGLONG>(kReadPiece, wanted - static_cast<LONGLONG>(samples.size())));
            const std::size_t at = samples.size();
            samples.resize(at + static_cast<std::size_t>(piece));
            LONG got = 0;
            const HRESULT hr = channel.samples->Next(piece, samples.data() + at, &got);
            // Cut to what really came before the result is judged, since undo takes the vector's
            // size as the number of samples to give back.
            samples.resize(at + static_cast<std::size_t>(std::clamp<LONG>(got, 0, piece)));
            if (FAILED(hr) || got <= 0 || got > piece) {
                undo();
                return E_FAIL;
            }
        }
    }
    // The length moves on only after every channel that is on has its samples.
    mTicks = total;
    block.seconds = static_cast<double>(mTicks) * mTickSeconds;
    block.requestedSeconds = block.seconds;
    return S_OK;
}

HRESULT RecordInput::Stop(LONG* ticks)
{
    // Written before the check, so the count comes back even with E_FAIL; after Finish it is still
    // that of the last record, until the next start.
    if (ticks != nullptr)
        *ticks = static_cast<LONG>(mTicks);
    if (!mOpen)
        return E_FAIL;
    mStopped = true;
    return S_OK;
}

HRESULT RecordInput::Finish(bool complete)
{
    if (!mOpen)
        return E_FAIL;
    mOwner.mContent.blocks[mRecord].stoppedEarly = !complete;
    mOpen = false;
    mStopped = false;
    mChannels.clear();
    // Told last: a sink that reads the record now finds it finished.
    mOwner.mSinks.ReportSamplingStopped();
    return S_OK;
}

// The destructor runs this too, so it leaves mOwner alone: neither the block nor the sinks are
// touched.
void RecordInput::Abandon() noexcept
{
    mOpen = false;
    mStopped = false;
    mChannels.clear();
}

} // namespace Kymorex
