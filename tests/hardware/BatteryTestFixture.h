// A pod on the engine's current data file, on the virtual clock with an empty desktop: the
// engine of the test's own with the pod's hardware type, the data file whose recording unit has
// the pod on input 0, and helpers that read the pod's state and the bytes written to it.
#pragma once

#include "controls/ControlTestFrame.h"
#include "hardware/FakePodDevice.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"

#include "hardware/BatteryState.h"
#include "hardware/PodRegisters.h"
#include "hardware/TRSchedPodProxy.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"

#include <vector>

class BatteryTestFixture : public ControlTestBase {
protected:
    using Bytes = std::vector<BYTE>;

    void SetUp() override
    {
        ControlTestBase::SetUp();
        framework.Install();
        ModalScript::Reset();
        file.control.podDevice = &pod;
        file.control.inputCount = 2;
        engine.InstallTRSchedPodProxy();
        engine.mHwType = kHwTypeTRPod;
        engine.mCurrentDocument = &file;
    }
    void TearDown() override
    {
        DestroyWindows();
        gPodLockDocument = nullptr;
        gPodLockDevice = nullptr;
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        engine.mCurrentDocument = nullptr;
        framework.Revoke();
        ControlTestBase::TearDown();
    }
    // The test's windows go before the engine they use.
    virtual void DestroyWindows() {}

    KymoRecurra::TRSchedPodProxy& Pod() { return static_cast<KymoRecurra::TRSchedPodProxy&>(*engine.mProxy); }
    int State(int tx)
    {
        int state = -1;
        engine.mProxy->GetBatteryState(tx, &state);
        return state;
    }
    double CheckTime(int tx)
    {
        VYR::LocalTime time;
        return engine.mProxy->GetLastCheckTime(tx, &time) ? time.mSeconds : -1.0;
    }
    static double Now()
    {
        VYR::LocalTime now;
        now.SetToNowUncounted();
        return now.mSeconds;
    }
    // A reading of the transmitter as it stands now, as a schedule's wake-up would have made it.
    void ReadNow(int tx, BYTE status)
    {
        const BYTE kept = pod.status;
        pod.status = status;
        ASSERT_TRUE(engine.mProxy->ReadTxStatus(&file, tx));
        pod.status = kept;
        pod.log.clear();
    }
    static Bytes Select(int tx)
    {
        const auto bytes = KymoRecurra::PodRegisters::SelectBytes(tx);
        return {bytes[0], bytes[1]};
    }
    // What the line register takes: REMOTE high or low, TX as the pod reads it (on).
    static inline const Bytes kRemoteHigh{0xFC};
    static inline const Bytes kRemoteLow{0xFE};
    static inline const Bytes kDeselect{0x00, 0x00};

    ScheduleFakes::FakeFramework framework;
    KymoRecurra::KymoSchedGlobal engine;
    HardwareFakes::FakePodDevice pod;
    ScheduleFakes::FakeDataFile file;
};
