// The stimulator's hardware type: its detection of the output and when it looks again, its
// readiness, the two parameters it reads and writes, the hardware lock, and its answers when
// the way to the output is missing or the device raises.
#include "hardware/FakeStimulatorDevice.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"

#include "hardware/SXStimProxy.h"
#include "platform/win32/ModalScript.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KymoRecurra;
using HardwareFakes::FakeStimulatorDevice;
using Writes = std::vector<std::pair<int, double>>;

namespace {

// Drives the stimulator's proxy against a fake device, which it reaches by way of a fake data
// file's recording control. A test sets the fake's state, values, answers or missing interfaces,
// calls the proxy with Document(), and compares the results with the writes the fake has logged.
// Detection is remembered in the proxy, and the hardware lock is the global gPodLockDocument,
// which TearDown clears so that no test hands its lock on to the next.
class SXStimProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        framework.Install();
        ModalScript::Reset();
        // This link makes the stimulator reachable from the document; setting podDevice to null is
        // how a test takes the device away.
        file.control.podDevice = static_cast<IStimulatorOutput*>(&stimulator);
    }
    void TearDown() override
    {
        gPodLockDocument = nullptr;
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        framework.Revoke();
    }

    IKymoDocument* Document() { return &file; }
    int Count()
    {
        // The start value of -1 shows whether the proxy wrote a count. The call's answer is left
        // aside, since a failed detection also has to write 0.
        int count = -1;
        proxy.GetHardwareCount(Document(), &count);
        return count;
    }
    double Parameter(int which)
    {
        double value = -1.0;
        // For parameters 1 and 2 only: GetParameter answers true for them even when nothing could
        // be read and the value is 0. Other numbers answer false and are tested without this
        // helper.
        EXPECT_TRUE(proxy.GetParameter(Document(), which, &value));
        return value;
    }
    bool Ready()
    {
        // Starts as true so that a false result has to come from the proxy. The return value and
        // the written flag must agree.
        bool ready = true;
        const bool answer = proxy.IsHardwareReady(Document(), &ready);
        EXPECT_EQ(answer, ready);
        return ready;
    }

    ScheduleFakes::FakeFramework framework;
    KymoSchedGlobal engine;
    FakeStimulatorDevice stimulator;
    ScheduleFakes::FakeDataFile file;
    ScheduleFakes::FakeDataFile other{u"C:\\data\\other.vyrkym", u"other.vyrkym"};
    // Declared last, so it is destroyed before the engine and the records whose addresses it is
    // given.
    SXStimProxy proxy{&engine, &engine.mEntries};
};

TEST_F(SXStimProxyTest, ItIsNamedAfterTheStimulator)
{
    IVYRString* name = nullptr;
    ASSERT_EQ(proxy.GetName(0, &name), S_OK);
    VYR::String text;
    // GetName hands over a reference, which the string takes on and releases.
    text.Attach(name);
    EXPECT_EQ(text, u"Zurid Uvez");
}

TEST_F(SXStimProxyTest, AFoundOutputCountsOnceAndIsNotLookedForAgainUntilTheHardwareChanged)
{
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_TRUE(proxy.mStimulatorFound);
    EXPECT_EQ(Count(), 1);

    // Taken away: the detection stands until the engine clears it.
    stimulator.offersOutput = false;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_EQ(Count(), 1);

    // Clearing the flag makes the next CheckHardware look again. With the output gone it fails,
    // and the earlier find is withdrawn along with the count.
    proxy.mHardwareChecked = false;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), E_FAIL);
    EXPECT_FALSE(proxy.mStimulatorFound);
    int count = -1;
    EXPECT_FALSE(proxy.GetHardwareCount(Document(), &count));
    EXPECT_EQ(count, 0);
}

TEST_F(SXStimProxyTest, AFailedDetectionIsTriedAgainAndFindsAnOutputThatCameLater)
{
    stimulator.offersOutput = false;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), E_FAIL);
    EXPECT_EQ(Count(), 0);
    stimulator.offersOutput = true;
    // Needs no cleared flag: only a successful detection is remembered, so a failed one is
    // repeated at the next call.
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_EQ(Count(), 1);
}

TEST_F(SXStimProxyTest, EveryMissingStepOnTheWayToTheOutputIsNoStimulator)
{
    struct Case {
        const char* what;
        std::function<void(ScheduleFakes::FakeDataFile&, FakeStimulatorDevice&)> take;
        bool withDocument = true;
    };
    // Each case breaks the way at one place: no document, a file without a control, a control
    // without a device, and a device that offers neither interface.
    const Case cases[] = {
        {"no document", [](ScheduleFakes::FakeDataFile&, FakeStimulatorDevice&) {}, false},
        {"no recording control", [](ScheduleFakes::FakeDataFile& f, FakeStimulatorDevice&) { f.hasControl = false; }},
        {"a device without a stimulator",
         [](ScheduleFakes::FakeDataFile& f, FakeStimulatorDevice&) { f.control.podDevice = nullptr; }},
        {"neither output nor state",
         [](ScheduleFakes::FakeDataFile&, FakeStimulatorDevice& s) { s.offersOutput = s.offersState = false; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        FakeStimulatorDevice device;
        ScheduleFakes::FakeDataFile data;
        data.control.podDevice = static_cast<IStimulatorOutput*>(&device);
        // Runs after podDevice is set, because one of the cases sets it back to null.
        c.take(data, device);
        IKymoDocument* document = c.withDocument ? &data : nullptr;
        // A new proxy for each case, since a detection remembered from an earlier one would hide
        // the missing step.
        SXStimProxy fresh(&engine, &engine.mEntries);
        int count = -1;
        double value = -1.0;
        bool ready = true;
        EXPECT_EQ(fresh.CheckHardware(0, document), E_FAIL);
        EXPECT_FALSE(fresh.GetHardwareCount(document, &count));
        EXPECT_EQ(count, 0);
        // Reading and writing differ without a stimulator: the read succeeds with 0.0, the write
        // fails. A caller cannot tell a missing output from a value of 0 by the answer to
        // GetParameter.
        EXPECT_TRUE(fresh.GetParameter(document, 1, &value));
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(fresh.SetParameter(document, 1, 5.0));
        EXPECT_FALSE(fresh.IsHardwareReady(document, &ready));
        EXPECT_FALSE(ready);
        EXPECT_TRUE(device.writes.empty());
    }
}

TEST_F(SXStimProxyTest, OnlyStateTwoWithConditionZeroIsReady)
{
    struct Case {
        LONG state;
        LONG condition;
        bool ready;
    };
    // Both numbers have to fit: state 2 with condition 1 is not ready, nor is condition 0 with
    // state 1 or 3.
    const Case cases[] = {{2, 0, true}, {1, 0, false}, {3, 0, false}, {2, 1, false}, {0, -1, false}};
    for (const Case& c : cases) {
        stimulator.state = c.state;
        stimulator.condition = c.condition;
        EXPECT_EQ(Ready(), c.ready) << "state " << c.state << ", condition " << c.condition;
    }
    // State and condition are put back to the ready pair, so the answer below can be false only
    // because the state interface is gone.
    stimulator.state = 2;
    stimulator.condition = 0;
    stimulator.offersState = false;
    EXPECT_FALSE(Ready());
}

TEST_F(SXStimProxyTest, ItReadsAndWritesParametersOneAndTwoOnly)
{
    stimulator.parameter1 = 3.3;
    stimulator.parameter2 = 0.25;
    EXPECT_EQ(Parameter(1), 3.3);
    EXPECT_EQ(Parameter(2), 0.25);
    for (int which : {0, 3, -1}) {
        // A number other than 1 or 2 fails, yet the value is still overwritten with 0.0.
        double value = -1.0;
        EXPECT_FALSE(proxy.GetParameter(Document(), which, &value)) << which;
        EXPECT_EQ(value, 0.0);
        EXPECT_FALSE(proxy.SetParameter(Document(), which, 1.0)) << which;
    }
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 5.5));
    EXPECT_TRUE(proxy.SetParameter(Document(), 2, 0.5));
    EXPECT_EQ(stimulator.writes, (Writes{{1, 5.5}, {2, 0.5}}));
}

TEST_F(SXStimProxyTest, AValueThatDoesNotChangeTheParameterIsNotWritten)
{
    stimulator.parameter1 = 2.0;
    stimulator.parameter2 = 2.0;
    // The new value is compared with the present one within a tolerance that lies between 1e-10
    // and 1e-8. A difference of 1e-10 counts as no change and succeeds without a write; one of
    // 1e-8 is written, and with the exact value asked for.
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 2.0 + 1e-10));
    EXPECT_TRUE(proxy.SetParameter(Document(), 2, 2.0 - 1e-10));
    EXPECT_TRUE(stimulator.writes.empty());
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 2.0 + 1e-8));
    EXPECT_EQ(stimulator.writes, (Writes{{1, 2.0 + 1e-8}}));
}

TEST_F(SXStimProxyTest, AWriteTheOutputRefusesIsAFailure)
{
    stimulator.writeAnswer = E_FAIL;
    EXPECT_FALSE(proxy.SetParameter(Document(), 1, 4.0));
    EXPECT_FALSE(proxy.SetParameter(Document(), 2, 4.0));
    // A present value that cannot be read does not keep the new one from being written.
    stimulator.writeAnswer = S_OK;
    stimulator.readAnswer = E_FAIL;
    // The new value is 0.0 on purpose. If the failed read were taken as a present value of 0.0,
    // the two would be equal and the write would be left out.
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 0.0));
    EXPECT_EQ(stimulator.writes.back(), std::make_pair(1, 0.0));
    EXPECT_EQ(Parameter(1), 0.0);
}

TEST_F(SXStimProxyTest, UnderAnotherDataFilesLockNothingIsReadOrWritten)
{
    stimulator.parameter1 = 3.3;
    gPodLockDocument = &other;
    EXPECT_EQ(Parameter(1), 0.0);
    EXPECT_EQ(Parameter(2), 0.0);
    // The two parameters answer differently under a foreign lock, but neither value reaches the
    // device; the list of writes at the end holds no trace of them.
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 7.0));
    EXPECT_FALSE(proxy.SetParameter(Document(), 2, 7.0));
    EXPECT_FALSE(Ready());
    EXPECT_EQ(stimulator.outputCalls, 0);
    // The detection does not look at the lock.
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);

    // A lock held by the proxy's own document does not stand in its way. The list holds just the
    // 7.0 written now.
    gPodLockDocument = Document();
    EXPECT_EQ(Parameter(1), 3.3);
    EXPECT_TRUE(proxy.SetParameter(Document(), 2, 7.0));
    EXPECT_TRUE(Ready());
    EXPECT_EQ(stimulator.writes, (Writes{{2, 7.0}}));
}

TEST_F(SXStimProxyTest, ADeviceThatRaisesGivesFailuresNotAnException)
{
    stimulator.raises = true;
    double value = -1.0;
    // A raised read ends like a failed one, true with 0.0, while the write and the readiness
    // answer false.
    EXPECT_TRUE(proxy.GetParameter(Document(), 1, &value));
    EXPECT_EQ(value, 0.0);
    EXPECT_FALSE(proxy.SetParameter(Document(), 1, 1.0));
    EXPECT_FALSE(Ready());
}

} // namespace
