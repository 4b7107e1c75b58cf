// What the pod panel adds to the standard panel's clicks: a pod behind every data file at the
// start, the battery states after a stop, battery tests ended before the settings dialog.
#include "ui/TRSchedPodMiniwin.h"

#include "hardware/BatteryTestSteps.h"
#include "hardware/HwTypeProxyBase.h"
#include "hostclient/LoadResourceString.h"
#include "platform/win32/MessageBox.h"
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

namespace {

constexpr UINT kNoPodTitle = 171;
constexpr UINT kNoPodText = 199;
constexpr UINT kSeveralPodsText = 200;
constexpr UINT kSeveralPodsCaption = 176;

constexpr const char* kHelpTopic = "Sched_TRPanel";

} // namespace

bool TRSchedPodMiniwin::HardwareAllowsStart(IKymoDocument* document, int fileIndex)
{
    if (fileIndex == 0)
        mPodsToldThisClick = false;
    int pods = 0;
    if (!mEngine->mProxy->GetHardwareCount(document, &pods) || pods <= 0) {
        ShowStartRefusal(kNoPodTitle, kNoPodText);
        return false;
    }
    if (pods > 1 && !mPodsToldThisClick) {
        mPodsToldThisClick = true;
        VYR::String text;
        LoadResourceString(text, GetInstance(), kSeveralPodsText, true);
        AskUser(text, kSeveralPodsCaption, MB_OK | MB_ICONEXCLAMATION);
    }
    return true;
}

void TRSchedPodMiniwin::ScheduleStoppedByUser()
{
    mEngine->mProxy->RestoreLastBatteryStates();
    for (int tx = 0; tx < kTxCount; ++tx)
        RefreshBatteryButton(tx);
}

void TRSchedPodMiniwin::CmSettings()
{
    if (IKymoDocument* document = mEngine->mCurrentDocument) {
        const bool testing = mEngine->mBatteryTestRunning;
        for (int tx = 0; tx < kTxCount; ++tx) {
            BatteryButton* button = mBatteryButtons[static_cast<std::size_t>(tx)];
            if (IsTxShown(tx) || button->Testing())
                button->StopTest();
        }
        if (!mEngine->mRunning) {
            // A test stopped here leaves the pod at rest and no test counted as running.
            if (testing)
                BatteryTest::Rest(*mEngine, document);
            else
                mEngine->PodDeselectTx(document);
        }
        mEngine->ReleasePodLock(document);
    }
    KymoSchedMiniwin::CmSettings();
}

const char* TRSchedPodMiniwin::HelpTopic() const
{
    return kHelpTopic;
}

} // namespace KymoRecurra
