// The data-source side of a data file's data input: records that a module's data source fills
// (IKymoDataInput slots 4 to 8 and 14). The channels are set up first, each with its sample
// period and whether it is on; a record then starts, appended to the file's records, and takes
// its samples in steps: every channel that is on gets as many samples as its rate gives for the
// ticks taken so far. Until the record is finished it goes on growing, and whoever reads it sees
// the samples as they come; the file's online sinks are told when it starts and when it ends.
//
// A step that the source cannot fill whole changes nothing: a record never holds a tick that
// one of its channels lacks, and the samples read for it go back to the source (IEnumFloatEx
// Skip), so that the step can be made again once the source has them.
#pragma once

#include "host/api/IKymoDataInput.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace Kymorex {

class DataDocument;

class RecordInput {
public:
    // As many channels as a data file has at most.
    static constexpr std::size_t kChannelLimit = 256;
    // Samples of one channel in one record, as much as a data file keeps (64 MiB of floats).
    static constexpr LONGLONG kSampleLimit = LONGLONG{16} << 20;

    explicit RecordInput(DataDocument& owner);
    RecordInput(const RecordInput&) = delete;
    RecordInput& operator=(const RecordInput&) = delete;
    ~RecordInput();

    // E_INVALIDARG for a channel beyond kChannelLimit, a period that is not positive or a
    // source missing; E_FAIL while a record is open. A channel set up again replaces its setup.
    HRESULT SetupChannel(LONGLONG channelAndState, VARIANT_BOOL on, IUnknown* unit, KymoRational samplePeriod,
                         KymoRational tickPeriod, IKymoDataSource* source);
    // E_FAIL without a channel set up or while a record is open.
    HRESULT Prepare() const;
    // Appends a new record with the channels set up and asks the source for the samples of each
    // channel that is on. E_FAIL, with nothing appended, when a record is open already, no
    // channel is set up or the source gives no samples for one; E_INVALIDARG for a tick period
    // that is not a positive number.
    HRESULT Start(IKymoDataSource* source, double tickSeconds, KymoRecordStart start, LONG startParameter);
    // S_OK; E_FAIL, taking nothing, when no record takes data or the source falls short;
    // E_INVALIDARG beyond kSampleLimit.
    HRESULT AddTicks(LONG ticks);
    // S_OK with the record's length in ticks; E_FAIL when no record is open.
    HRESULT Stop(LONG* ticks);
    // Ends the open record (stopped early unless `complete`), lets go of the source and tells
    // the file's online sinks; E_FAIL when none is open.
    HRESULT Finish(bool complete);
    // Lets go of everything without a word to anybody: the file goes.
    void Abandon() noexcept;

    // The index of the record that is open, taking data or stopped but not finished.
    std::optional<std::size_t> OpenRecord() const { return mOpen ? std::optional(mRecord) : std::nullopt; }
    LONGLONG TicksTaken() const { return mTicks; }

private:
    // A channel's setup and, while a record is open, its samples from the source.
    struct Channel;

    // The samples a channel has after `ticks` ticks; -1 beyond what can be counted.
    static LONGLONG SamplesAfter(const Channel& channel, LONGLONG ticks);

    DataDocument& mOwner;
    std::vector<Channel> mChannels;
    bool mOpen = false;
    bool mStopped = false;
    std::size_t mRecord = 0;
    LONGLONG mTicks = 0;
    double mTickSeconds = 0.0;
};

} // namespace Kymorex
