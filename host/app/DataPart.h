// The data part of a data file (what IKymoDocument::GetDataDocument gives): its sample
// intervals, per file and per channel, its blocks and the places in them, its comments found
// by place, and its data input's check before sampling.
//
// A place inside a block counts the samples of the block's fastest channel (its ticks); its
// position value is the one of DataPlace.h. The data input also takes records from a module's
// data source (RecordInput), and the calculation engine reads the file's channels through
// views of their samples (ChannelSampleView).
#pragma once

#include "host/api/IKymoCalcDocument.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataInputProvider.h"
#include "host/api/IKymoDataPart.h"
#include "host/app/DataFileContent.h"
#include "host/app/ReservedSlot.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class DataPart final : public IKymoDataPart,
                       public IKymoDataDocument,
                       public IKymoDataInput,
                       public IKymoCommentSource,
                       public IKymoDataInputProvider,
                       public IKymoCalcDocument,
                       private TearOff<DataDocument> {
public:
    // Samples are stored as 32-bit floats.
    static constexpr LONGLONG kBytesPerSample = sizeof(float);

    explicit DataPart(DataDocument& owner) : TearOff(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    KYMOREX_RESERVED_SLOT(14)
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    KYMOREX_RESERVED_SLOT(18)

    // IKymoDataPart: for kSampleIntervalOfFile the shortest interval of the channels that are
    // on (of all channels when none is on).
    HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG which, DOUBLE* seconds) override;

    // IKymoDataDocument
    // While sampling, the index of the block being recorded; otherwise that of the last block
    // recorded (0 before the first).
    LONG STDMETHODCALLTYPE GetCurrentBlock() override;
    LONG STDMETHODCALLTYPE GetChannelCount() override;
    // "Channel N", N from 1: the host keeps no titles of its own. Kind and record are not looked
    // at: a channel has one title.
    HRESULT STDMETHODCALLTYPE GetChannelTitle(LONG kind, LONG channel, LONG record, IVYRString** title) override;
    // The samples of the block's fastest channel; E_INVALIDARG and 0 for a block not recorded.
    HRESULT STDMETHODCALLTYPE GetBlockEnd(LONG reserved, LONG block, LONG* offset) override;
    HRESULT STDMETHODCALLTYPE GetRecordEnd(LONG reserved, KymoDataPosition* position) override;
    // The shortest interval of the record's channels, or of the file's channels for kRecordNext;
    // E_INVALIDARG for a record that the file does not have.
    HRESULT STDMETHODCALLTYPE GetTickInterval(LONG reserved, LONG record, DOUBLE* seconds) override;
    // The kind is not looked at: every kind of value of a channel is its samples. E_INVALIDARG
    // for a record, channel or offset that the file does not have.
    HRESULT STDMETHODCALLTYPE GetChannelData(LONG kind, LONG channel, KymoDataPosition position, LONG endOffset,
                                             LONG reserved, IEnumFloatEx** samples) override;
    // E_INVALIDARG for a record that the file does not have or an offset below 0.
    HRESULT STDMETHODCALLTYPE GetRunningTick(KymoDataPosition position, LONGLONG* tick) override;
    // An offset past the last record's end stays in the last record; E_INVALIDARG for a record
    // that the file does not have.
    HRESULT STDMETHODCALLTYPE FindPosition(KymoDataPosition position, KymoDataPosition* found) override;
    // E_INVALIDARG for a record or channel that the file does not have.
    HRESULT STDMETHODCALLTYPE GetChannelReader(LONG kind, LONG record, LONG channel,
                                               IKymoChannelReader** reader) override;
    // The channel's interval in a recorded block, or in the current settings for kRecordNext.
    // The kind is not looked at: every kind of value has the channel's rate.
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel, DOUBLE* seconds) override;
    // The block is brought between 0 and the block sampling adds, a recorded block's offset
    // between 0 and its end, any other offset to 0 or more.
    LONGLONG STDMETHODCALLTYPE ConvertPosition(KymoDataPosition* position) override;
    // The bytes of the fastest channel of the last block recorded; 0 before the first.
    LONGLONG STDMETHODCALLTYPE GetBlockBytes(LONG reserved) override;

    // IKymoDataInput: as the recording control's CanStartSampling; the rest as RecordInput.
    HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* canSample) override;
    HRESULT STDMETHODCALLTYPE PrepareInput(LONG reserved) override;
    // Also E_FAIL while the recording unit samples into the file.
    HRESULT STDMETHODCALLTYPE StartRecord(LONG reserved1, IKymoDataSource* source, DOUBLE tickSeconds,
                                          KymoRecordStart start, LONG reserved2, LONG startParameter,
                                          SHORT flag) override;
    HRESULT STDMETHODCALLTYPE AddTicks(LONG ticks, LONG recordTicks) override;
    HRESULT STDMETHODCALLTYPE StopInput(LONG reserved, LONG* ticks) override;
    HRESULT STDMETHODCALLTYPE FinishRecord(VARIANT_BOOL complete) override;
    HRESULT STDMETHODCALLTYPE SetupChannel(LONGLONG channelAndState, VARIANT_BOOL on, IUnknown* unit,
                                           KymoRational samplePeriod, KymoRational tickPeriod, DWORD format,
                                           IKymoDataSource* source) override;

    // IKymoCommentSource: the comments of the position's block from its offset up to the
    // filter's end offset, of the filter's kind (without a filter: exactly there, any kind),
    // on the channel or, for kCommentsOnAnyChannel, on any.
    HRESULT STDMETHODCALLTYPE FindComments(IUnknown* reserved, LONG channel, const KymoDataPosition* position,
                                           const KymoCommentFilter* filter, IKymoCommentEnumerator** comments) override;

    // How many samples the block holds of its fastest channel.
    static LONGLONG SamplesOfFastestChannel(const RecordedBlock& block);
    // The shortest interval of the block's channels; 0 without channels.
    static double TickSecondsOf(const RecordedBlock& block);

    // clang-format off
    KYMOREX_RESERVED_SLOT(21) KYMOREX_RESERVED_SLOT(22) KYMOREX_RESERVED_SLOT(23) KYMOREX_RESERVED_SLOT(24)
    KYMOREX_RESERVED_SLOT(25) KYMOREX_RESERVED_SLOT(26) KYMOREX_RESERVED_SLOT(27) KYMOREX_RESERVED_SLOT(28)
    KYMOREX_RESERVED_SLOT(29) KYMOREX_RESERVED_SLOT(30) KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(33) KYMOREX_RESERVED_SLOT(34) KYMOREX_RESERVED_SLOT(35) KYMOREX_RESERVED_SLOT(36)
    KYMOREX_RESERVED_SLOT(37) KYMOREX_RESERVED_SLOT(38) KYMOREX_RESERVED_SLOT(39) KYMOREX_RESERVED_SLOT(40)
    KYMOREX_RESERVED_SLOT(41) KYMOREX_RESERVED_SLOT(42) KYMOREX_RESERVED_SLOT(43)
    KYMOREX_RESERVED_SLOT(47) KYMOREX_RESERVED_SLOT(48)
    KYMOREX_RESERVED_SLOT(49) KYMOREX_RESERVED_SLOT(50) KYMOREX_RESERVED_SLOT(51) KYMOREX_RESERVED_SLOT(52)
    KYMOREX_RESERVED_SLOT(53) KYMOREX_RESERVED_SLOT(54) KYMOREX_RESERVED_SLOT(55) KYMOREX_RESERVED_SLOT(56)
    KYMOREX_RESERVED_SLOT(57) KYMOREX_RESERVED_SLOT(58) KYMOREX_RESERVED_SLOT(59) KYMOREX_RESERVED_SLOT(61)
    KYMOREX_RESERVED_SLOT(62) KYMOREX_RESERVED_SLOT(63) KYMOREX_RESERVED_SLOT(64) KYMOREX_RESERVED_SLOT(65)
    KYMOREX_RESERVED_SLOT(66) KYMOREX_RESERVED_SLOT(67) KYMOREX_RESERVED_SLOT(68) KYMOREX_RESERVED_SLOT(69)
    KYMOREX_RESERVED_SLOT(70) KYMOREX_RESERVED_SLOT(71) KYMOREX_RESERVED_SLOT(72) KYMOREX_RESERVED_SLOT(73)
    KYMOREX_RESERVED_SLOT(74) KYMOREX_RESERVED_SLOT(75) KYMOREX_RESERVED_SLOT(76)
    // clang-format on
};

} // namespace Kymorex
