// The engine's side of the recording cycle: the tick, the turn over the active data files, the
// pod line operations with their failure path, and comments into data files.
#include "schedule/KymoSchedGlobal.h"

#include "host/api/IKymoDocumentContainer.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/MessageBoxParent.h"
#include "hostclient/ModuleInstance.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/Clock.h"
#include "platform/win32/MessageBox.h"
#include "schedule/IKymoSchedDoc.h"
#include "schedule/PodLock.h"
#include "schedule/ScheduleDocumentOf.h"
#include "ui/SchedMiniwinBase.h"

#include <cstddef>

namespace KymoRecurra {

namespace {

constexpr unsigned kPodFailureCaption = 195;
constexpr unsigned kPodFailureText = 196;
constexpr int kTxCount = 12;
// TX off is repeated until this many status reads in a row find the transmitter silent, or
// for at most kTxOffPollMs.
constexpr int kSilentReads = 6;
constexpr DWORD kTxOffPollMs = 1000;

// Transmitter indices outside the pod's tables (an empty turn, a stored file's bad row) leave
// the pod alone.
bool ValidTx(int tx)
{
    return tx >= 0 && tx < kTxCount;
}

} // namespace

void KymoSchedGlobal::Tick()
{
    // The runner reads the clock within its step, which then keeps the reading at hand.
    mRunner->Tick();
}

HRESULT STDMETHODCALLTYPE KymoSchedGlobal::NextTransmitter(LONG)
{
    mRunner->mCannotSample = false;
    const auto n = static_cast<std::int32_t>(mActiveSlots.size());
    if (n == 0) {
        mActiveIndex = -1;
        return E_FAIL;
    }
    ++mActiveIndex;
    if (mActiveIndex >= n || mActiveIndex < 0)
        mActiveIndex = 0;
    return mActiveIndex == n - 1 ? S_OK : E_FAIL;
}

std::int32_t KymoSchedGlobal::NextButOneTxNumber() const
{
    if (mHwType != kHwTypeTRPod)
        return 0;
    const auto n = static_cast<LONGLONG>(mActiveTxNumbers.size());
    LONGLONG j = LONGLONG{mActiveIndex} + 2;
    if (j >= n)
        j -= n;
    if (j < 0 || j >= n)
        return 0;
    return mActiveTxNumbers[static_cast<std::size_t>(j)] + 1;
}

namespace {

// A pod answers for this data file.
bool HasPod(HwTypeProxyBase* proxy, IKymoDocument* document)
{
    int count = 0;
    return document != nullptr && proxy != nullptr && proxy->GetHardwareCount(document, &count) && count > 0;
}

// The pod failed: the schedule stops as a whole (host commands back, start questions
// forgotten) and the user is told.
bool PodFailure(KymoSchedGlobal& engine)
{
    const bool scheduled = engine.mRunning || engine.mStarted;
    // Cleared first, so that stopping drives no pod line again.
    engine.mRunning = false;
    engine.StopRecording();
    if (SchedMiniwinBase* panel = engine.OpenMiniwin())
        panel->ResetDisplay();
    if (scheduled)
        engine.StopSchedule(0);
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), kPodFailureText, true);
    LoadResourceString(caption, GetModuleInstance(), kPodFailureCaption, true);
    MessageBoxW(GetMessageBoxParent(), text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
    return false;
}

} // namespace

bool KymoSchedGlobal::PodDeselectTx(IKymoDocument* document)
{
    if (!HasPod(mProxy.get(), document) || mProxy->DeselectTx(document) || !mRunning)
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodRemoteLow(IKymoDocument* document)
{
    if (!HasPod(mProxy.get(), document) || mProxy->SetRemoteLow(document) || !mRunning)
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodRemoteHigh(IKymoDocument* document)
{
    if (!HasPod(mProxy.get(), document) || mProxy->SetRemoteHigh(document) || !mRunning)
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodSelectTx(IKymoDocument* document, int tx)
{
    if (!ValidTx(tx) || !HasPod(mProxy.get(), document) || mProxy->SelectTx(document, tx) || !mRunning)
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodTxOn(IKymoDocument* document)
{
    if (!HasPod(mProxy.get(), document) || mProxy->SetTxOn(document))
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodReadTxStatus(IKymoDocument* document, int tx)
{
    if (mHwType != kHwTypeTRPod || !ValidTx(tx) || !HasPod(mProxy.get(), document) ||
        mProxy->ReadTxStatus(document, tx))
        return true;
    return PodFailure(*this);
}

bool KymoSchedGlobal::PodTxOff(IKymoDocument* document, bool keepOn)
{
    if (keepOn || !HasPod(mProxy.get(), document) || mActiveIndex < 0)
        return true;
    const int tx = CurrentTxNumber() - 1;
    if (!PodReadTxStatus(document, tx))
        return false;
    const DWORD start = GetTickCount();
    int silent = 0;
    DWORD now = start;
    do {
        now = GetTickCount();
        if (!mProxy->SetTxOff(document))
            return PodFailure(*this);
        if (!PodReadTxStatus(document, tx))
            return false;
        bool responding = true;
        mProxy->IsTxResponding(&responding);
        silent = responding ? 0 : silent + 1;
    } while (silent < kSilentReads && now - start < kTxOffPollMs);
    return true;
}

void KymoSchedGlobal::ReleasePodLock(IKymoDocument* document)
{
    if (document == nullptr)
        return;
    IUnknown* device = nullptr;
    IKymoRecordingControl* control = nullptr;
    if (SUCCEEDED(document->GetRecordingControl(&control)) && control != nullptr) {
        if (FAILED(control->GetDevice(0, 0, &device)))
            device = nullptr;
        control->Release();
    }
    if (gPodLockDocument == document)
        gPodLockDocument = nullptr;
    if (device != nullptr) {
        if (gPodLockDevice == device)
            gPodLockDevice = nullptr;
        device->Release();
    }
}

void KymoSchedGlobal::AddComment(IKymoDocument* document, const VYR::String& text)
{
    if (document == nullptr || mDocManager == nullptr)
        return;
    ComPtr<IKymoDocumentEnum> documents;
    if (FAILED(mDocManager->EnumDocuments(documents.Out())) || !documents)
        return;
    for (;;) {
        ComPtr<IUnknown> item;
        ULONG fetched = 0;
        if (documents->Next(1, item.Out(), &fetched) != S_OK || fetched == 0 || !item)
            break;
        ComPtr<IKymoSchedDoc> scheduleDocument = ScheduleDocumentOf(item.Get());
        if (!scheduleDocument)
            break;
        scheduleDocument->AddComment(document, text.Interface(), 0);
    }
}

} // namespace KymoRecurra
