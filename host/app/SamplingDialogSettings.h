// The settings of a data file's sampling dialog that an unattended schedule cannot live with,
// and the sampling setup that leads to them: one object of the data file's recording control,
// sharing the data file's count. Both settings are off until the host's user (a test or a
// scenario) turns them on; the sampling-dialog messages turn them off again.
#pragma once

#include "host/api/IHOXMessage.h"
#include "host/api/IKymoSamplingDialogSettings.h"
#include "host/api/IKymoSamplingSetup.h"
#include "host/app/ReservedSlot.h"
#include "host/app/TearOff.h"

namespace Kymorex {

class DataDocument;

class SamplingDialogSettings final : public IKymoSamplingSetup,
                                     public IKymoSamplingDialogSettings,
                                     private TearOff<DataDocument> {
public:
    explicit SamplingDialogSettings(DataDocument& owner) : TearOff(owner) {}

    // The settings of the data file.
    static SamplingDialogSettings& Of(DataDocument& document);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override { return OwnerAddRef(); }
    ULONG STDMETHODCALLTYPE Release() override { return OwnerRelease(); }

    // IKymoSamplingSetup (slots 3 to 7 are shared with the settings below)
    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    HRESULT STDMETHODCALLTYPE GetDialogSettings(IKymoSamplingDialogSettings** settings) override;

    // IKymoSamplingDialogSettings
    HRESULT STDMETHODCALLTYPE GetNumberSetting(LONG* value) override;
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
    HRESULT STDMETHODCALLTYPE GetFlagSetting(VARIANT_BOOL* on) override;

    // The host's side.
    void Set(bool flag, LONG number)
    {
        mFlag = flag;
        mNumber = number;
    }
    bool Flag() const { return mFlag; }
    LONG Number() const { return mNumber; }
    // A sampling-dialog message turns its setting off: 1. 0 for any other message.
    LONG HandleMessage(IHOXMessage* message);

private:
    bool mFlag = false;
    LONG mNumber = 0;
};

} // namespace Kymorex
