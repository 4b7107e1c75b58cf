/*
 * Serves the host as the hardware type without a pod, and manages the windows and schedule calls
 * of a type. CreateSubpane and CreateMiniwin build their windows through NewSubpane and
 * NewMiniwin, and mMiniwinLink holds the panel until CloseMiniwin. Start, Next, Stop and the
 * sampling notices act on the engine in mGlobal and fail without it. The pod queries give fixed
 * answers, and the pod commands report success without doing anything.
 */
#include "hardware/HwTypeProxyBase.h"

#include "hardware/BatteryState.h"
#include "hardware/NoneHwTypeSubpane.h"
#include "hardware/SubpaneInstall.h"
#include "hostclient/HResultFromException.h"
#include "hostclient/MessageId.h"
#include "hostclient/ModuleEntry.h"
#include "hostclient/ModuleInstance.h"
#include "hostclient/RecurraGuids.h"
#include "platform/win32/Window.h"
#include "schedule/KymoSchedGlobal.h"
#include "ui/KymoSchedMiniwin.h"

namespace KymoRecurra {

namespace {

// Where the host keeps a panel's position.
ULONGLONG PanelPlacementId()
{
    return ULONGLONG{MessageIdOf<RecurraGUID, kRecurraPanelWindowCode>()};
}

} // namespace

HwTypeProxyBase::HwTypeProxyBase(KymoSchedGlobal* engine, std::vector<SchedSettingsEntry>* entries)
    : SimpleUnknownImp1<ISchedHwType, 1>(1), mGlobal(engine), mEntries(entries)
{
    // This leaves mMiniwinClosed set from the start. Inside a constructor the call reaches this
    // class's version, not an override.
    CloseMiniwin(0);
    mHardwareChecked = false;
}

HwTypeProxyBase::~HwTypeProxyBase()
{
    // The panel goes before the sub-pane. The call reaches this class's CloseMiniwin, as any
    // derived part is already gone.
    CloseMiniwin(0);
    mSubpane.reset();
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::IsMiniwinOpen(LONG, VARIANT_BOOL* open)
{
    if (open == nullptr)
        return E_POINTER;
    *open = VARIANT_FALSE;
    // No open panel gives E_FAIL as well as VARIANT_FALSE, so the failure code here may just mean
    // a closed panel.
    if (OpenPanel() == nullptr)
        return E_FAIL;
    *open = VARIANT_TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::GetName(LONG, IVYRString** name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    try {
        VYR::String text(NameUtf8(), VYR::String::kFromUtf8);
        IVYRString* rep = text.Interface();
        // This reference is for the caller, who must release it; the one `text` holds goes when
        // the block ends.
        rep->AddRef();
        *name = rep;
        return S_OK;
    } catch (...) {
        // An exception must not cross a COM call, so it is turned into an HRESULT.
        return HResultFromException();
    }
}

const char* HwTypeProxyBase::NameUtf8() const
{
    return "None";
}

HwTypeSubpaneBase* HwTypeProxyBase::NewSubpane(HWND parent, ISchedGlobalSettings* settings, owl::TModule* module)
{
    return new NoneHwTypeSubpane(parent, NoneHwTypeSubpane::kTemplateId, mGlobal, settings, kHwTypeNone, mEntries,
                                 module);
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CreateSubpane(LONG, HWND parent, int left, int top, int right, int bottom,
                                                         ISchedGlobalSettings* settings)
{
    if (mGlobal == nullptr || settings == nullptr)
        return E_FAIL;
    try {
        std::unique_ptr<HwTypeSubpaneBase> subpane(NewSubpane(parent, settings, ModuleObjectOrOwn()));
        if (!subpane)
            return E_FAIL;
        // Ownership moves on here; until then the unique_ptr deletes the sub-pane on an early
        // exit.
        return InstallSubpane(mSubpane, std::move(subpane), RECT{left, top, right, bottom});
    } catch (...) {
        return HResultFromException();
    }
}

SchedMiniwinBase* HwTypeProxyBase::NewMiniwin(HWND owner, ULONGLONG placementId)
{
    return new KymoSchedMiniwin(owner, mGlobal, placementId);
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CreateMiniwin(LONG, HWND owner)
{
    if (mGlobal == nullptr)
        return E_FAIL;
    try {
        const ULONGLONG placementId = PanelPlacementId();
        // Built before the old window goes, so that a type without a panel leaves the old one.
        SchedMiniwinBase* panel = NewMiniwin(owner, placementId);
        if (panel == nullptr)
            return E_FAIL;
        if (SchedMiniwinBase* previous = Miniwin())
            previous->Destroy();

        auto* record = mMiniwinLink.mRep;
        // Below two strong holders the record is this link's alone, so its old panel is deleted
        // and the new one takes its place. With more holders the link is reset instead, because
        // deleting would take the panel away from the others. CloseMiniwin makes the same choice.
        if (record->mStrong < 2) {
            record->DeleteOwned();
            record->Own(panel);
        } else {
            mMiniwinLink.Reset(panel);
        }

        // The old panel is already gone, so a failure leaves none; CloseMiniwin also drops the new
        // one from the link.
        if (!panel->Create()) {
            CloseMiniwin(0);
            return E_FAIL;
        }
        panel->Show(SW_SHOW);
        mMiniwinClosed = false;
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::ShowMiniwin(LONG, VARIANT_BOOL show)
{
    try {
        // A missing panel is no error, and hiding one leaves mMiniwinClosed as it was.
        if (SchedMiniwinBase* panel = Miniwin())
            panel->Show(show != VARIANT_FALSE ? SW_SHOW : SW_HIDE);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CloseMiniwin(LONG)
{
    HRESULT result = S_OK;
    try {
        if (SchedMiniwinBase* panel = Miniwin()) {
            panel->Destroy();
            if (mMiniwinLink.mRep->mStrong < 2)
                mMiniwinLink.mRep->DeleteOwned();
            else
                mMiniwinLink.Reset();
        }
    } catch (...) {
        result = HResultFromException();
    }
    // Set even when there was no panel or closing it threw.
    mMiniwinClosed = true;
    return result;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::Start()
{
    if (mGlobal == nullptr)
        return E_FAIL;
    try {
        // The clock is read once, so both stamps name the same day even around midnight.
        VYR::LocalTime now;
        now.SetToNow();
        mGlobal->mScheduleDay = now;
        mGlobal->mLastDayStamp = now;
        mGlobal->StartSchedule(0);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::Next()
{
    if (mGlobal == nullptr)
        return E_FAIL;
    std::int32_t index = mGlobal->mActiveIndex + 1;
    // With three slots, index 2 goes on to 3 and wraps to 0; without slots, 0 goes to 1 and back
    // to 0.
    if (index >= static_cast<std::int32_t>(mGlobal->mActiveSlots.size()))
        index = 0;
    mGlobal->mActiveIndex = index;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::Stop(LONG, IKymoDocument*)
{
    if (mGlobal == nullptr)
        return E_FAIL;
    try {
        // The data file passed in plays no part: the engine's schedule is stopped whichever it is.
        mGlobal->StopSchedule(0);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::CheckHardware(LONG, IKymoDocument*)
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::OnSamplingStarted()
{
    if (mGlobal == nullptr)
        return E_FAIL;
    try {
        mGlobal->OnSamplingStarted();
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HwTypeProxyBase::OnSamplingStopped()
{
    if (mGlobal == nullptr)
        return E_FAIL;
    try {
        mGlobal->OnSamplingStopped();
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

bool HwTypeProxyBase::GetHardwareCount(IKymoDocument*, int* count)
{
    // No pods, yet the query itself succeeds; BatteryTest::WhyNotStart turns the zero into kNoPod.
    if (count != nullptr)
        *count = 0;
    return true;
}

bool HwTypeProxyBase::GetLeadTime(double* seconds)
{
    // A null pointer skips the value and still answers true, as in the other queries.
    if (seconds != nullptr)
        *seconds = 1.0;
    return true;
}

bool HwTypeProxyBase::GetBatteryState(int, int* state)
{
    // kBatteryUnknown here would keep a battery test waiting for a reading; BatteryTest::Finished
    // ends on this state.
    if (state != nullptr)
        *state = kBatteryInvalid;
    return true;
}

bool HwTypeProxyBase::GetLastBatteryState(int, int* state)
{
    if (state != nullptr)
        *state = kBatteryInvalid;
    return true;
}

bool HwTypeProxyBase::GetLastCheckTime(int, VYR::LocalTime* time)
{
    if (time != nullptr)
        *time = VYR::LocalTime(0.0, VYR::MissingValue);
    return true;
}

bool HwTypeProxyBase::GetParameter(IKymoDocument*, int, double* value)
{
    if (value != nullptr)
        *value = 0.0;
    return true;
}

bool HwTypeProxyBase::IsHardwareReady(IKymoDocument*, bool* ready)
{
    if (ready != nullptr)
        *ready = true;
    return true;
}

bool HwTypeProxyBase::IsTxResponding(bool* responding)
{
    if (responding != nullptr)
        *responding = true;
    return true;
}

bool HwTypeProxyBase::DeselectTx(IKymoDocument*)
{
    // There is no transmitter to address, so this and the commands below answer true and leave
    // their arguments unused.
    return true;
}

bool HwTypeProxyBase::SetRemoteLow(IKymoDocument*)
{
    return true;
}

bool HwTypeProxyBase::SetRemoteHigh(IKymoDocument*)
{
    return true;
}

bool HwTypeProxyBase::SetParameter(IKymoDocument*, int, double)
{
    return true;
}

bool HwTypeProxyBase::SetTxOff(IKymoDocument*)
{
    return true;
}

bool HwTypeProxyBase::SetTxOn(IKymoDocument*)
{
    return true;
}

bool HwTypeProxyBase::SetResponding(bool)
{
    return true;
}

bool HwTypeProxyBase::FilterResponding(IKymoDocument*)
{
    return true;
}

bool HwTypeProxyBase::SelectTx(IKymoDocument*, int)
{
    return true;
}

bool HwTypeProxyBase::ReadTxStatus(IKymoDocument*, int)
{
    return true;
}

bool HwTypeProxyBase::SetCheckTime(int, bool, const VYR::LocalTime*)
{
    return true;
}

bool HwTypeProxyBase::RestoreLastBatteryStates()
{
    // This class keeps no last states, so there is nothing to restore.
    return true;
}

} // namespace KymoRecurra
