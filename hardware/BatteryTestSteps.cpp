/*
 * Carries out the pod steps that both test forms share, keeping no state of its own: the counter
 * is the caller's, the running flag the engine's, and the lock a global. A test goes through
 * TakeLockWhenFree and Wake, then Read and Finished on each tick, and ends with Rest.
 */
#include "hardware/BatteryTestSteps.h"

#include "hardware/BatteryState.h"
#include "hardware/PodDevicePath.h"
#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"

#include <cmath>

namespace KymoRecurra::BatteryTest {

Refusal WhyNotStart(KymoSchedGlobal& engine, IKymoDocument* document, bool lockCounts)
{
    int pods = 0;
    // A failed count is treated like a count of zero. This check comes first, so a missing pod is
    // the reason given even during a schedule.
    if (engine.mProxy == nullptr || !engine.mProxy->GetHardwareCount(document, &pods) || pods <= 0)
        return Refusal::kNoPod;
    if (engine.mRunning || (lockCounts && gPodLockDocument != nullptr && gPodLockDocument != document))
        return Refusal::kBusy;
    return Refusal::kMayStart;
}

void ShowRefusal(HWND owner, Refusal refusal, UINT noPodCaption)
{
    if (refusal == Refusal::kMayStart)
        return;
    const bool noPod = refusal == Refusal::kNoPod;
    VYR::String text;
    VYR::String caption;
    LoadResourceString(text, GetModuleInstance(), noPod ? kNoPodText : kBusyText, true);
    LoadResourceString(caption, GetModuleInstance(), noPod ? noPodCaption : kRecurraCaption, true);
    MessageBoxW(owner, text.c_str(), caption.c_str(), MB_OK | MB_ICONHAND);
}

void TakeLockWhenFree(IKymoDocument* document)
{
    // A held lock is left as it is, whichever data file holds it, so a return from here does not
    // mean that `document` has it.
    if (document == nullptr || gPodLockDocument != nullptr)
        return;
    // The device is kept only as a name, as the engine's wake-up keeps it.
    gPodLockDevice = PodDevicePath::Of(document).device.Get();
    gPodLockDocument = document;
}

void Wake(KymoSchedGlobal& engine, IKymoDocument* document, int tx)
{
    engine.PodRemoteHigh(document);
    engine.PodSelectTx(document, tx);
    engine.mBatteryTestRunning = true;
}

void Select(KymoSchedGlobal& engine, IKymoDocument* document, int tx)
{
    engine.PodSelectTx(document, tx);
}

bool Read(KymoSchedGlobal& engine, IKymoDocument* document, int tx, double& counter)
{
    counter += kCounterStep;
    return engine.PodReadTxStatus(document, tx);
}

bool Finished(KymoSchedGlobal& engine, int tx, double counter)
{
    // kBatteryInvalid also counts as an answer, so a transmitter that reports it ends its test at
    // once instead of waiting out the limit.
    return StateOf(engine, tx) != kBatteryUnknown || counter > kCounterLimit;
}

bool BlinkShowsCurrent(double counter)
{
    // In steps of 0.5 the remainder is either 0.5 or 0, and 0.1 parts the two.
    return std::fmod(counter, 1.0) > 0.1;
}

void Rest(KymoSchedGlobal& engine, IKymoDocument* document)
{
    // Both pod commands come before the lock is let go, so the pod is still held while they are
    // sent.
    engine.PodDeselectTx(document);
    engine.PodRemoteLow(document);
    engine.mBatteryTestRunning = false;
    engine.ReleasePodLock(document);
}

int StateOf(KymoSchedGlobal& engine, int tx)
{
    int state = kBatteryInvalid;
    if (engine.mProxy == nullptr || !engine.mProxy->GetBatteryState(tx, &state))
        return kBatteryInvalid;
    return state;
}

int LastStateOf(KymoSchedGlobal& engine, int tx)
{
    int state = kBatteryInvalid;
    if (engine.mProxy == nullptr || !engine.mProxy->GetLastBatteryState(tx, &state))
        return kBatteryInvalid;
    return state;
}

} // namespace KymoRecurra::BatteryTest
