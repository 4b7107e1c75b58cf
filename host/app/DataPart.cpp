/*
 * Serves the owner's content through several COM interfaces on one object and passes the recording
 * calls on to the owner's input. A place in the data is a block index with an offset counted in
 * samples of that block's fastest channel, so the methods for lengths and positions rest on
 * SamplesOfFastestChannel. Content is fetched from the owner again in each call that reads it, so
 * answers follow the document as records are added. Lengths handed out as LONG are cut to
 * kMaxLong.
 */
#include "host/app/DataPart.h"

#include "host/app/ChannelReader.h"
#include "host/app/ChannelSampleView.h"
#include "host/app/CommentEnumerator.h"
#include "host/app/DataDocument.h"
#include "host/app/DataPlace.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/WideChar.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace Kymorex {

namespace {

// LONG has 32 bits on Windows, so this is 2147483647 ticks, about 24.8 days at 1 ms per tick.
// Larger counts are cut to it instead of wrapping to negative values.
constexpr LONG kMaxLong = std::numeric_limits<LONG>::max();

} // namespace

// The casts matter because each interface base has its own address within the object. An interface
// not listed here is left to OwnerQueryInterface, whose result is returned without the AddRef
// below.
HRESULT DataPart::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IKymoDataPart)
        *object = static_cast<IKymoDataPart*>(this);
    else if (iid == IID_IKymoDataDocument)
        *object = static_cast<IKymoDataDocument*>(this);
    else if (iid == IID_IKymoDataInput)
        *object = static_cast<IKymoDataInput*>(this);
    else if (iid == IID_IKymoCommentSource)
        *object = static_cast<IKymoCommentSource*>(this);
    else if (iid == IID_IKymoDataInputProvider)
        *object = static_cast<IKymoDataInputProvider*>(this);
    else if (iid == IID_IKymoCalcDocument)
        *object = static_cast<IKymoCalcDocument*>(this);
    else
        return OwnerQueryInterface(iid, object);
    AddRef();
    return S_OK;
}

// Gives the shortest interval among the channels that are on, or among all channels when none is
// on. With 0.001 s off and 0.01 s and 0.1 s on, the answer is 0.01; with the three off it is
// 0.001. A content without channels gives E_FAIL.
HRESULT DataPart::GetSampleInterval(LONG which, DOUBLE* seconds)
{
    if (seconds == nullptr)
        return E_POINTER;
    *seconds = 0.0;
    if (which != kSampleIntervalOfFile)
        return E_INVALIDARG;
    const auto& channels = mOwner.Content().channels;
    double shortestOn = std::numeric_limits<double>::infinity();
    double shortest = shortestOn;
    for (const ChannelSetting& channel : channels) {
        shortest = std::min(shortest, channel.interval);
        if (channel.on)
            shortestOn = std::min(shortestOn, channel.interval);
    }
    if (channels.empty())
        return E_FAIL;
    *seconds = shortestOn < std::numeric_limits<double>::infinity() ? shortestOn : shortest;
    return S_OK;
}

// The next record takes its interval from the current channel settings, a stored one from the
// intervals kept with it, as the settings may have changed since.
HRESULT DataPart::GetChannelSampleInterval(LONG /*kind*/, LONG record, LONG channel, DOUBLE* seconds)
{
    if (seconds == nullptr)
        return E_POINTER;
    *seconds = 0.0;
    if (channel < 0)
        return E_INVALIDARG;
    const DataFileContent& content = mOwner.Content();
    const auto index = static_cast<std::size_t>(channel);
    // Tested before the range check, so the special value is not taken for a record index.
    if (record == kRecordNext) {
        if (index >= content.channels.size())
            return E_INVALIDARG;
        *seconds = content.channels[index].interval;
        return S_OK;
    }
    if (record < 0 || static_cast<std::size_t>(record) >= content.blocks.size())
        return E_INVALIDARG;
    const std::vector<double>& intervals = content.blocks[static_cast<std::size_t>(record)].intervals;
    if (index >= intervals.size())
        return E_INVALIDARG;
    *seconds = intervals[index];
    return S_OK;
}

// While sampling, the number of stored blocks is also the index of the one being recorded;
// otherwise the last stored block is current. With three blocks stored this gives 3 during
// sampling and 2 after it. Without blocks it gives 0, which then names no stored block.
LONG DataPart::GetCurrentBlock()
{
    std::size_t block = mOwner.Content().blocks.size();
    // The sampling-started message may arrive after a short block has been stored already.
    if (!mOwner.IsSampling() && block > 0)
        --block;
    return static_cast<LONG>(std::min<std::size_t>(block, kMaxLong));
}

LONG DataPart::GetChannelCount()
{
    return static_cast<LONG>(mOwner.Content().channels.size());
}

// Titles are made from the index, counted from 1: channel 0 is "Channel 1". The range is that of
// the current channel settings, even when the caller asks about a stored record.
HRESULT DataPart::GetChannelTitle(LONG /*kind*/, LONG channel, LONG /*record*/, IVYRString** title)
{
    if (title == nullptr)
        return E_POINTER;
    *title = nullptr;
    if (channel < 0 || static_cast<std::size_t>(channel) >= mOwner.Content().channels.size())
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        *title = Hox::HostString::Create(u"Channel " + Utf8ToUtf16(std::to_string(channel + 1)));
        return S_OK;
    });
}

// The end is the sample count, one past the last sample: a block of 500 samples has offsets 0 to
// 499 and end 500.
HRESULT DataPart::GetBlockEnd(LONG /*reserved*/, LONG block, LONG* offset)
{
    if (offset == nullptr)
        return E_POINTER;
    *offset = 0;
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (block < 0 || static_cast<std::size_t>(block) >= blocks.size())
        return E_INVALIDARG;
    *offset = static_cast<LONG>(
        std::min<LONGLONG>(SamplesOfFastestChannel(blocks[static_cast<std::size_t>(block)]), kMaxLong));
    return S_OK;
}

// Moves the position into range in place, then packs it into one value. With two blocks of 500
// ticks, block 0 offset 800 becomes offset 500, while block 5 offset 800 becomes block 2 offset
// 800: the block after the last stored one is allowed and has no known end yet.
LONGLONG DataPart::ConvertPosition(KymoDataPosition* position)
{
    if (position == nullptr)
        return 0;
    const LONG next = static_cast<LONG>(std::min<std::size_t>(mOwner.Content().blocks.size(), kMaxLong));
    position->block = std::clamp(position->block, LONG{0}, next);
    LONG end = kMaxLong;
    // The block has been clamped already, so the call cannot fail on its range and its result
    // needs no check.
    if (position->block < next)
        GetBlockEnd(0, position->block, &end);
    position->offset = std::clamp(position->offset, LONG{0}, end);
    return PositionValue(*position);
}

// Sizes the last stored block by its fastest channel alone, not by the sum of its channels.
LONGLONG DataPart::GetBlockBytes(LONG /*reserved*/)
{
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (blocks.empty())
        return 0;
    return SamplesOfFastestChannel(blocks.back()) * kBytesPerSample;
}

// Finds comments in one block from the given offset up to, but not including, an end. A filter
// supplies that end and the kind; without one, comments of any kind at exactly the given offset
// match. For offset 100, no filter matches 100 alone, and a filter ending at 200 matches 100 to
// 199.
HRESULT DataPart::FindComments(IUnknown* /*reserved*/, LONG channel, const KymoDataPosition* position,
                               const KymoCommentFilter* filter, IKymoCommentEnumerator** comments)
{
    if (comments == nullptr)
        return E_POINTER;
    *comments = nullptr;
    if (position == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        // Widened before adding 1, so an offset of kMaxLong does not overflow.
        const LONGLONG end = filter != nullptr ? LONGLONG{filter->endOffset} : LONGLONG{position->offset} + 1;
        std::vector<DataComment> found;
        for (const DataComment& comment : mOwner.Content().comments) {
            const KymoDataPosition place = PlaceOf(comment.position);
            if (place.block != position->block || place.offset < position->offset || place.offset >= end)
                continue;
            if (filter != nullptr && comment.kind != filter->kind)
                continue;
            if (channel != kCommentsOnAnyChannel && comment.channel != channel)
                continue;
            // Matches are copied, so the enumerator does not depend on the document's list staying
            // unchanged.
            found.push_back(comment);
        }
        *comments = CommentEnumerator::Create(std::move(found));
        return S_OK;
    });
}

// The position is input and output: its block picks the record, and any block outside the stored
// ones means the last. With three records, block -1 or 7 gives the end of record 2.
HRESULT DataPart::GetRecordEnd(LONG /*reserved*/, KymoDataPosition* position)
{
    if (position == nullptr)
        return E_POINTER;
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (blocks.empty())
        return E_INVALIDARG;
    const std::size_t last = blocks.size() - 1;
    const std::size_t record =
        position->block >= 0 && static_cast<std::size_t>(position->block) < last ? position->block : last;
    position->block = static_cast<LONG>(record);
    position->offset = static_cast<LONG>(std::min<LONGLONG>(SamplesOfFastestChannel(blocks[record]), kMaxLong));
    return S_OK;
}

// For the next record this counts channels that are off too, unlike GetSampleInterval, so the two
// can differ.
HRESULT DataPart::GetTickInterval(LONG /*reserved*/, LONG record, DOUBLE* seconds)
{
    if (seconds == nullptr)
        return E_POINTER;
    *seconds = 0.0;
    const DataFileContent& content = mOwner.Content();
    double shortest = 0.0;
    if (record == kRecordNext) {
        for (const ChannelSetting& channel : content.channels)
            shortest = shortest == 0.0 ? channel.interval : std::min(shortest, channel.interval);
    } else if (record >= 0 && static_cast<std::size_t>(record) < content.blocks.size()) {
        shortest = TickSecondsOf(content.blocks[static_cast<std::size_t>(record)]);
    }
    // Zero stands for no interval found, which includes an unknown record. The negated form also
    // refuses NaN.
    if (!(shortest > 0.0))
        return E_INVALIDARG;
    *seconds = shortest;
    return S_OK;
}

// A view that cannot be made comes back as null and is reported as E_INVALIDARG.
HRESULT DataPart::GetChannelData(LONG /*kind*/, LONG channel, KymoDataPosition position, LONG endOffset,
                                 LONG /*reserved*/, IEnumFloatEx** samples)
{
    if (samples == nullptr)
        return E_POINTER;
    *samples = nullptr;
    return Hox::Guarded([&] {
        *samples = ChannelSampleView::Create(mOwner, position.block, channel, position.offset, endOffset);
        return *samples != nullptr ? S_OK : E_INVALIDARG;
    });
}

// Counts ticks from the start of the first record, leaving out the pauses between records. With
// records of 1000 and 500 ticks, block 1 offset 20 is tick 1020. The offset is not held to the
// length of its record.
HRESULT DataPart::GetRunningTick(KymoDataPosition position, LONGLONG* tick)
{
    if (tick == nullptr)
        return E_POINTER;
    *tick = 0;
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (position.block < 0 || static_cast<std::size_t>(position.block) >= blocks.size() || position.offset < 0)
        return E_INVALIDARG;
    LONGLONG before = 0;
    for (std::size_t i = 0; i < static_cast<std::size_t>(position.block); ++i)
        before += SamplesOfFastestChannel(blocks[i]);
    *tick = before + position.offset;
    return S_OK;
}

// Carries an offset that lies outside its record into the neighbouring ones. With records of 1000
// and 500 ticks, block 1 offset -100 becomes block 0 offset 900, and block 0 offset 1200 becomes
// block 1 offset 200.
HRESULT DataPart::FindPosition(KymoDataPosition position, KymoDataPosition* found)
{
    if (found == nullptr)
        return E_POINTER;
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (position.block < 0 || static_cast<std::size_t>(position.block) >= blocks.size())
        return E_INVALIDARG;
    std::size_t record = static_cast<std::size_t>(position.block);
    LONGLONG offset = position.offset;
    while (offset < 0 && record > 0) {
        --record;
        offset += SamplesOfFastestChannel(blocks[record]);
    }
    // Still negative here means a place before the first record, which becomes its start.
    offset = std::max<LONGLONG>(offset, 0);
    // An offset equal to the length moves on to offset 0 of the next record. The last record is
    // not left, so an offset past its end stays as large as it is.
    for (LONGLONG length = SamplesOfFastestChannel(blocks[record]); offset >= length && record + 1 < blocks.size();
         length = SamplesOfFastestChannel(blocks[record])) {
        offset -= length;
        ++record;
    }
    *found = {static_cast<LONG>(std::min(offset, LONGLONG{kMaxLong})), static_cast<LONG>(record)};
    return S_OK;
}

// The channel is checked against the recorded intervals rather than the sample lists, so a channel
// without stored samples still gets a reader.
HRESULT DataPart::GetChannelReader(LONG /*kind*/, LONG record, LONG channel, IKymoChannelReader** reader)
{
    if (reader == nullptr)
        return E_POINTER;
    *reader = nullptr;
    const std::vector<RecordedBlock>& blocks = mOwner.Content().blocks;
    if (record < 0 || static_cast<std::size_t>(record) >= blocks.size() || channel < 0 ||
        static_cast<std::size_t>(channel) >= blocks[static_cast<std::size_t>(record)].intervals.size())
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        *reader = ChannelReader::Create(mOwner, record, channel);
        return S_OK;
    });
}

// Skips intervals that are not positive and finite; 0.0 means that none was usable.
double DataPart::TickSecondsOf(const RecordedBlock& block)
{
    double shortest = 0.0;
    for (double interval : block.intervals) {
        if (interval > 0.0 && std::isfinite(interval))
            shortest = shortest == 0.0 ? interval : std::min(shortest, interval);
    }
    return shortest;
}

// Returns the largest sample count of the block's channels, which serves as its length in ticks.
// Stored samples are counted; for a channel without any, the count follows from time and interval:
// 2 s at 0.001 s gives 2000. A block without channels has length 0.
LONGLONG DataPart::SamplesOfFastestChannel(const RecordedBlock& block)
{
    LONGLONG most = 0;
    for (std::size_t channel = 0; channel < block.intervals.size(); ++channel) {
        LONGLONG count = 0;
        if (channel < block.samples.size() && !block.samples[channel].empty())
            count = static_cast<LONGLONG>(block.samples[channel].size());
        else if (block.intervals[channel] > 0.0 && std::isfinite(block.intervals[channel]))
            count = std::llround(std::min(block.seconds / block.intervals[channel], 1e15));
        most = std::max(most, count);
    }
    return most;
}

// A refusal is still S_OK: the answer is in canSample and the reason in message, which the caller
// may leave null.
HRESULT DataPart::CheckSampling(IVYRString** message, VARIANT_BOOL* canSample)
{
    if (message != nullptr)
        *message = nullptr;
    if (canSample == nullptr)
        return E_POINTER;
    *canSample = VARIANT_FALSE;
    return Hox::Guarded([&] {
        std::u16string reason;
        bool can = mOwner.CanSample(reason);
        if (!can && message != nullptr)
            *message = Hox::HostString::Create(reason);
        *canSample = can ? VARIANT_TRUE : VARIANT_FALSE;
        return S_OK;
    });
}

HRESULT DataPart::PrepareInput(LONG /*reserved*/)
{
    return mOwner.Input().Prepare();
}

// Asks again whether sampling is possible, so a caller that skipped CheckSampling is refused as
// well. The reason is dropped here and E_FAIL is returned.
HRESULT DataPart::StartRecord(LONG /*reserved1*/, IKymoDataSource* source, DOUBLE tickSeconds, KymoRecordStart start,
                              LONG /*reserved2*/, LONG startParameter, SHORT /*flag*/)
{
    return Hox::Guarded([&] {
        std::u16string reason;
        if (!mOwner.CanSample(reason))
            return E_FAIL;
        return mOwner.Input().Start(source, tickSeconds, start, startParameter);
    });
}

HRESULT DataPart::AddTicks(LONG ticks, LONG /*recordTicks*/)
{
    return Hox::Guarded([&] { return mOwner.Input().AddTicks(ticks); });
}

HRESULT DataPart::StopInput(LONG /*reserved*/, LONG* ticks)
{
    return mOwner.Input().Stop(ticks);
}

// VARIANT_TRUE is -1, so comparing with VARIANT_FALSE also takes a caller's 1 as true.
HRESULT DataPart::FinishRecord(VARIANT_BOOL complete)
{
    return Hox::Guarded([&] { return mOwner.Input().Finish(complete != VARIANT_FALSE); });
}

// Passes the setup on unchanged except for the format, which is ignored.
HRESULT DataPart::SetupChannel(LONGLONG channelAndState, VARIANT_BOOL on, IUnknown* unit, KymoRational samplePeriod,
                               KymoRational tickPeriod, DWORD /*format*/, IKymoDataSource* source)
{
    return Hox::Guarded(
        [&] { return mOwner.Input().SetupChannel(channelAndState, on, unit, samplePeriod, tickPeriod, source); });
}

} // namespace Kymorex
