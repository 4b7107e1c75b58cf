// A data file's recording control: the recording unit's inputs and device, whether the file
// samples, records (samples outside monitor mode) or could start to, and its sampling setup.
#pragma once

#include "host/api/IKymoRecordingControl.h"
#include "host/app/ReservedSlot.h"
#include "host/app/SamplingDialogSettings.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class RecordingControl final : public IKymoRecordingControl, private TearOff<DataDocument> {
public:
    // The recording unit's inputs, where devices plug in.
    static constexpr LONG kInputCount = 16;

    explicit RecordingControl(DataDocument& owner) : TearOff(owner), mSamplingDialog(owner) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    HRESULT STDMETHODCALLTYPE GetInputCount(LONG reserved, LONG* count) override;
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    KYMOREX_RESERVED_SLOT(13)
    // Recording is possible outside monitor mode.
    HRESULT STDMETHODCALLTYPE CanStartRecording(LONG reserved, VARIANT_BOOL* able) override;
    HRESULT STDMETHODCALLTYPE IsRecording(LONG reserved, VARIANT_BOOL* recording) override;
    HRESULT STDMETHODCALLTYPE IsSampling(void* reserved, VARIANT_BOOL* sampling) override;
    KYMOREX_RESERVED_SLOT(17)
    // The recording unit's input device; S_FALSE and null once the data file is closed.
    HRESULT STDMETHODCALLTYPE GetDevice(LONG reserved1, LONG reserved2, IUnknown** device) override;
    // Sampling is possible while no data file of the host samples (there is one recording
    // unit); otherwise the message says why. The message out may be null.
    HRESULT STDMETHODCALLTYPE CanStartSampling(void* reserved, VARIANT_BOOL* able, IVYRString** message) override;
    KYMOREX_RESERVED_SLOT(20)
    KYMOREX_RESERVED_SLOT(21)
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    KYMOREX_RESERVED_SLOT(25)
    KYMOREX_RESERVED_SLOT(26)
    KYMOREX_RESERVED_SLOT(27)
    KYMOREX_RESERVED_SLOT(28)
    KYMOREX_RESERVED_SLOT(29)
    KYMOREX_RESERVED_SLOT(30)
    KYMOREX_RESERVED_SLOT(31)
    KYMOREX_RESERVED_SLOT(32)
    KYMOREX_RESERVED_SLOT(33)
    KYMOREX_RESERVED_SLOT(34)
    // Every data file has one, its sampling dialog's settings off until someone turns them on.
    HRESULT STDMETHODCALLTYPE GetSamplingSetup(IKymoSamplingSetup** setup) override;

    SamplingDialogSettings& SamplingDialog() { return mSamplingDialog; }
    // The data file's messages of the sampling-dialog class: 1 when handled, else 0.
    LONG HandleSamplingDialogMessage(IHOXMessage* message) { return mSamplingDialog.HandleMessage(message); }

private:
    SamplingDialogSettings mSamplingDialog;
};

} // namespace Kymorex
