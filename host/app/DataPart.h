// The data part of a data file (what IKymoDocument::GetDataDocument gives): its sample
// intervals, per file and per channel, and its data input's check before sampling.
#pragma once

#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"
#include "host/app/ReservedSlot.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class DataPart final : public IKymoDataPart,
                       public IKymoDataDocument,
                       public IKymoDataInput,
                       private TearOff<DataDocument> {
public:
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
    KYMOREX_RESERVED_SLOT(19)

    // IKymoDataPart: for kSampleIntervalOfFile the shortest interval of the channels that are
    // on (of all channels when none is on).
    HRESULT STDMETHODCALLTYPE GetSampleInterval(LONG which, DOUBLE* seconds) override;
    // IKymoDataDocument: the channel's interval in a recorded block, or in the current settings
    // for kRecordNext. The kind is not looked at: every kind of value has the channel's rate.
    HRESULT STDMETHODCALLTYPE GetChannelSampleInterval(LONG kind, LONG record, LONG channel, DOUBLE* seconds) override;
    // IKymoDataInput: as the recording control's CanStartSampling.
    HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* canSample) override;
};

} // namespace Kymorex
