// The samples of one channel in one record of a data file, read through IEnumFloatEx. Its
// position counts the channel's samples from the record's start, so that a reader may go back
// to the start whatever position it was handed. A record that is still taking data goes on
// growing in the view: Next gives what there is, and IsAtEnd answers S_OK only once the record
// is finished and every sample before the view's end has been read.
#pragma once

#include "host/api/IEnumFloatEx.h"

#include "platform/com/ComPtr.h"

#include <atomic>
#include <cstddef>

namespace Kymorex {

class DataDocument;

class ChannelSampleView final : public IEnumFloatEx {
public:
    // A view from the tick `offset` up to the tick `endOffset` (exclusive; kRecordEndOffset and
    // anything beyond the record mean its end), with one reference, the caller's. Null for a
    // record or channel that the file does not have or an offset below 0.
    static ChannelSampleView* Create(DataDocument& document, LONG record, LONG channel, LONG offset, LONG endOffset);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // At the same position.
    HRESULT STDMETHODCALLTYPE Clone(IEnumFloatEx** clone) override;
    HRESULT STDMETHODCALLTYPE Skip(LONG count, LONG* skipped) override;
    HRESULT STDMETHODCALLTYPE GetPosition(LONG* position) override;
    HRESULT STDMETHODCALLTYPE IsAtEnd() override;
    HRESULT STDMETHODCALLTYPE GetRateRatio(KymoRateRatio* ratio) override;
    // E_INVALIDARG for a negative count.
    HRESULT STDMETHODCALLTYPE Next(LONG count, float* samples, LONG* got) override;

    // Samples of a channel per tick of its record, from the two intervals, as a fraction.
    static KymoRateRatio RatioOf(double tickSeconds, double sampleSeconds);

private:
    ChannelSampleView(DataDocument& document, std::size_t record, std::size_t channel, LONGLONG position,
                      LONGLONG endSample);
    ~ChannelSampleView();

    // The samples that can be read now, up to the view's end.
    LONGLONG Available() const;
    bool IsGrowing() const;

    std::atomic<ULONG> mReferences{1};
    ComPtr<DataDocument> mDocument;
    std::size_t mRecord;
    std::size_t mChannel;
    LONGLONG mPosition;
    LONGLONG mEndSample; // the first sample not in the view
};

} // namespace Kymorex
