// The hardware type "None" and the base of the pod and stimulator types: every operation,
// with neutral answers for the hardware ones, so that the engine can call anything on any
// type. A type owns the settings sub-pane it built and, through an owner link, its panel.
#pragma once

#include "base/InterfaceId.h"
#include "base/SimpleUnknownImp1.h"
#include "hardware/HwTypeSubpaneBase.h"
#include "hardware/ISchedHwType.h"
#include "hardware/OwnerLinkHandle.h"
#include "schedule/SchedSettingsEntry.h"
#include "ui/SchedMiniwinBase.h"

#include <memory>
#include <vector>

template <> struct InterfaceId<ISchedHwType> {
    static constexpr const IID& value = IID_ISchedHwType;
};

namespace KymoRecurra {

class KymoSchedGlobal;

class HwTypeProxyBase : public SimpleUnknownImp1<ISchedHwType, 1> {
public:
    // Neither pointer is owned; `entries` are the three records the sub-panes edit.
    HwTypeProxyBase(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries);
    ~HwTypeProxyBase() override;

    // Final: the engine asks OpenPanel below in its place.
    HRESULT STDMETHODCALLTYPE IsMiniwinOpen(LONG reserved, VARIANT_BOOL* open) final;
    HRESULT STDMETHODCALLTYPE GetName(LONG reserved, IVYRString** name) override;
    HRESULT STDMETHODCALLTYPE CreateSubpane(LONG reserved, HWND parent, int left, int top, int right, int bottom,
                                            ISchedGlobalSettings* settings) override;
    HRESULT STDMETHODCALLTYPE CreateMiniwin(LONG reserved, HWND owner) override;
    HRESULT STDMETHODCALLTYPE ShowMiniwin(LONG reserved, VARIANT_BOOL show) override;
    HRESULT STDMETHODCALLTYPE CloseMiniwin(LONG reserved) override;
    HRESULT STDMETHODCALLTYPE Start() override;
    HRESULT STDMETHODCALLTYPE Next() override;
    HRESULT STDMETHODCALLTYPE Stop(LONG reserved, IKymoDocument* document) override;
    HRESULT STDMETHODCALLTYPE CheckHardware(LONG reserved, IKymoDocument* document) override;
    HRESULT STDMETHODCALLTYPE OnSamplingStarted() override;
    HRESULT STDMETHODCALLTYPE OnSamplingStopped() override;

    bool GetHardwareCount(IKymoDocument* document, int* count) override;
    bool GetLeadTime(double* seconds) override;
    bool GetBatteryState(int tx, int* state) override;
    bool GetLastBatteryState(int tx, int* state) override;
    bool GetLastCheckTime(int tx, VYR::LocalTime* time) override;
    bool GetParameter(IKymoDocument* document, int which, double* value) override;
    bool IsHardwareReady(IKymoDocument* document, bool* ready) override;
    bool IsTxResponding(bool* responding) override;
    bool DeselectTx(IKymoDocument* document) override;
    bool SetRemoteLow(IKymoDocument* document) override;
    bool SetRemoteHigh(IKymoDocument* document) override;
    bool SetParameter(IKymoDocument* document, int which, double value) override;
    bool SetTxOff(IKymoDocument* document) override;
    bool SetTxOn(IKymoDocument* document) override;
    bool SetResponding(bool responding) override;
    bool FilterResponding(IKymoDocument* document) override;
    bool SelectTx(IKymoDocument* document, int tx) override;
    bool ReadTxStatus(IKymoDocument* document, int tx) override;
    bool SetCheckTime(int tx, bool valid, const VYR::LocalTime* time) override;
    bool RestoreLastBatteryStates() override;

    // The linked panel, or null; it may be closed (see IsMiniwinOpen).
    SchedMiniwinBase* Miniwin() const noexcept { return mMiniwinLink.Get(); }
    // The linked panel while it is open, else null: IsMiniwinOpen's answer without a call, as
    // every tick asks.
    SchedMiniwinBase* OpenPanel() const noexcept { return mMiniwinClosed ? nullptr : Miniwin(); }
    // GetLeadTime's seconds (0 when it leaves them), asked once: a type's lead time is fixed,
    // and every tick needs it.
    double LeadTime()
    {
        if (!mLeadTimeKnown) {
            GetLeadTime(&mLeadTime);
            mLeadTimeKnown = true;
        }
        return mLeadTime;
    }

    // The detection has run; the engine clears it before it asks again.
    bool mHardwareChecked = false;
    KymoSchedGlobal* mGlobal;
    std::vector<SchedSettingsEntry>* mEntries;
    OwnerLinkHandle<SchedMiniwinBase> mMiniwinLink;
    // The settings dialog reads it and clears it itself.
    std::unique_ptr<HwTypeSubpaneBase> mSubpane;
    bool mMiniwinClosed = true;

protected:
    // The type's panel for the owner window, not yet linked and without its window; null when
    // the type has none to offer.
    virtual SchedMiniwinBase* NewMiniwin(HWND owner, ULONGLONG placementId);
    // The type's settings sub-pane inside `parent`, without its window; null when the type has
    // none to offer.
    virtual HwTypeSubpaneBase* NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module);
    // The type's display name, UTF-8.
    virtual const char* NameUtf8() const;

private:
    double mLeadTime = 0.0;
    bool mLeadTimeKnown = false;
};

} // namespace KymoRecurra
