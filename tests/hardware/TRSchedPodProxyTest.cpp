// The pod's hardware type: the bytes it writes to the pod's registers, what it reads from a
// status byte, which pod it uses, the responding filter, the hardware lock, and its answers to
// failing or raising transfers.
#include "hardware/FakePodDevice.h"
#include "schedule/FakeDataFile.h"
#include "schedule/FakeFramework.h"

#include "hardware/BatteryState.h"
#include "hardware/TRSchedPodProxy.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "schedule/KymoSchedGlobal.h"
#include "schedule/PodLock.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace KymoRecurra;
using HardwareFakes::FakePodDevice;
using HardwareFakes::Transfer;
using Bytes = std::vector<BYTE>;

namespace {

// Checks the pod's proxy down to the bytes it transfers. The fake pod logs register transfers as
// direction, input, register number and data, and a test sets the status byte, the answers or the
// faults it returns. Detection finds the inputs with pods, selecting and the line operations then
// write registers, and status readings feed the battery states and the responding filter. The
// proxy keeps its inputs, states and count from call to call, so the order of calls within a test
// matters. The lock and the modal script are global and are cleared in TearDown.
class PodProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        framework.Install();
        ModalScript::Reset();
        file.control.podDevice = &pod;
        // Gives the scan inputs 0 to 3, the range in which the tests place their pods.
        file.control.inputCount = 4;
    }
    // The engine asks for the pod before it drives it.
    void Detect()
    {
        int count = 0;
        ASSERT_TRUE(proxy.GetHardwareCount(Document(), &count));
        // Drops whatever the detection transferred, so that a test can compare the whole log with
        // its own operations.
        pod.log.clear();
    }
    void TearDown() override
    {
        // The lock may point to a data file local to a test, which no longer exists by now.
        gPodLockDocument = nullptr;
        gPodLockDevice = nullptr;
        // A queued answer that is left over means that an expected message box did not appear.
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        framework.Revoke();
    }

    IKymoDocument* Document() { return &file; }
    int State(int tx)
    {
        int state = -1;
        proxy.GetBatteryState(tx, &state);
        return state;
    }
    int LastState(int tx)
    {
        int state = -1;
        proxy.GetLastBatteryState(tx, &state);
        return state;
    }
    // Reads the status `status` for the transmitter, as the engine's readings do.
    bool Read(BYTE status, int tx = 0)
    {
        // The fake returns this byte until it is changed, so it has to be set before the reading.
        pod.status = status;
        return proxy.ReadTxStatus(Document(), tx);
    }

    ScheduleFakes::FakeFramework framework;
    KymoSchedGlobal engine;
    FakePodDevice pod;
    ScheduleFakes::FakeDataFile file;
    TRSchedPodProxy proxy{&engine, &engine.mEntries};
};

TEST_F(PodProxyTest, SelectingWritesTheTransmittersValueHighByteFirst)
{
    Detect();
    struct Case {
        int tx;
        Bytes written;
    };
    // The index counts from 0 and the value goes to register 152 as two bytes: index 6 sends
    // 0x0474 as 04, 74. The values are not plain multiples of the first: index 6 gives 1140 where
    // seven times 163 is 1141, and index 11 gives 1954 where twelve times 163 is 1956.
    for (const Case& c :
         {Case{0, {0x00, 0xA3}}, Case{1, {0x01, 0x46}}, Case{6, {0x04, 0x74}}, Case{11, {0x07, 0xA2}}}) {
        pod.log.clear();
        EXPECT_TRUE(proxy.SelectTx(Document(), c.tx)) << c.tx;
        EXPECT_EQ(pod.log, (std::vector<Transfer>{{true, 0, 152, c.written}})) << "Tx " << c.tx + 1;
    }
    pod.log.clear();
    // Deselecting is a write of zero to the same register.
    EXPECT_TRUE(proxy.DeselectTx(Document()));
    EXPECT_EQ(pod.log, (std::vector<Transfer>{{true, 0, 152, {0x00, 0x00}}}));
}

TEST_F(PodProxyTest, LineOperationsChangeTheirBitAndSetBitsTwoToSeven)
{
    Detect();
    struct Case {
        const char* name;
        bool (TRSchedPodProxy::*operation)(IKymoDocument*);
        BYTE read;
        BYTE written;
    };
    // Both lines are low-active: REMOTE high clears bit 1 and TX_ON clears bit 0, while REMOTE low
    // and TX_OFF set them. The other of the two bits keeps what was read, and bits 2 to 7 are
    // written as ones. So 0x23 with REMOTE high keeps bit 0, loses bit 1 and becomes 0xFD.
    const Case cases[] = {
        {"REMOTE high", &TRSchedPodProxy::SetRemoteHigh, 0x23, 0xFD},
        {"TX_ON", &TRSchedPodProxy::SetTxOn, 0x01, 0xFC},
        {"REMOTE low", &TRSchedPodProxy::SetRemoteLow, 0x00, 0xFE},
        {"TX_OFF", &TRSchedPodProxy::SetTxOff, 0x02, 0xFF},
        {"TX_OFF keeps REMOTE high", &TRSchedPodProxy::SetTxOff, 0x00, 0xFD},
    };
    for (const Case& c : cases) {
        pod.log.clear();
        pod.status = c.read;
        EXPECT_TRUE((proxy.*c.operation)(Document())) << c.name;
        // The order counts as well: the register is read first, because the bit that is to stay
        // comes from that reading.
        EXPECT_EQ(pod.log, (std::vector<Transfer>{{false, 0, 1, {c.read}}, {true, 0, 1, {c.written}}})) << c.name;
    }
}

TEST_F(PodProxyTest, StatusByteGivesRespondingAndBatteryState)
{
    struct Case {
        BYTE status;
        bool responding;
        int battery;
    };
    // In these bytes the top two bits give the battery: 10 good, 11 low, 01 critical, 00 unknown.
    // Responding needs bit 5 set and bit 0 clear: 0xA0 and 0x20 have both, 0x21 fails on bit 0,
    // and 0x40 fails on bit 5.
    for (const Case& c :
         {Case{0xA0, true, kBatteryGood}, Case{0xE1, false, kBatteryLow}, Case{0x40, false, kBatteryCritical},
          Case{0x20, true, kBatteryUnknown}, Case{0x21, false, kBatteryUnknown}}) {
        ASSERT_TRUE(Read(c.status, 4));
        // Starts as the opposite of what is expected, so the proxy has to write it.
        bool responding = !c.responding;
        EXPECT_EQ(proxy.IsTxResponding(&responding), c.responding) << int{c.status};
        EXPECT_EQ(responding, c.responding) << int{c.status};
        EXPECT_EQ(State(4), c.battery) << int{c.status};
    }
    // The log holds the transfers of all the readings, so only the last is compared: one byte read
    // from register 1.
    EXPECT_EQ(pod.log.back(), (Transfer{false, 0, 1, {0x21}}));
}

TEST_F(PodProxyTest, UnknownReadingKeepsTheLastKnownStateAndItsTime)
{
    // The top bits 11 mean a low battery. This is the known state that the following unknown
    // reading must not displace.
    ASSERT_TRUE(Read(0xC0, 2));
    VYR::LocalTime lowAt;
    ASSERT_TRUE(proxy.GetLastCheckTime(2, &lowAt));
    const VYR::LocalTime lastTime = proxy.mTxLastTime[2];

    ASSERT_TRUE(Read(0x00, 2));
    EXPECT_EQ(State(2), kBatteryUnknown);
    EXPECT_EQ(LastState(2), kBatteryLow);
    EXPECT_EQ(proxy.mTxLastTime[2].mSeconds, lastTime.mSeconds);

    // Copies the last known state back over the unknown one.
    proxy.RestoreLastBatteryStates();
    EXPECT_EQ(State(2), kBatteryLow);
}

TEST_F(PodProxyTest, TransmitterOutsideTheTwelveIsNothingToDo)
{
    // A valid index without a reading is unknown; an index outside 0 to 11 is invalid. The two
    // must stay distinct.
    EXPECT_EQ(State(3), kBatteryUnknown) << "never read";
    for (int tx : {12, -1, 1000}) {
        pod.log.clear();
        EXPECT_EQ(State(tx), kBatteryInvalid) << tx;
        EXPECT_EQ(LastState(tx), kBatteryInvalid) << tx;
        // Begins at 5 seconds to show that the failing call sets the time to 0.
        VYR::LocalTime time(5.0, 0.0);
        EXPECT_FALSE(proxy.GetLastCheckTime(tx, &time)) << tx;
        EXPECT_EQ(time.mSeconds, 0.0);
        EXPECT_FALSE(proxy.SetCheckTime(tx, true, &time)) << tx;
        // Reading and selecting answer true for an index out of range, so a caller cannot take
        // true as proof of a transfer. What must not show up in the log is a write or an access to
        // register 1.
        EXPECT_TRUE(proxy.ReadTxStatus(Document(), tx)) << tx;
        EXPECT_TRUE(proxy.SelectTx(Document(), tx)) << tx;
        EXPECT_TRUE(pod.Writes().empty()) << tx;
        EXPECT_TRUE(std::none_of(pod.log.begin(), pod.log.end(), [](const Transfer& t) {
            return t.registerNumber == 1;
        })) << tx;
    }
}

TEST_F(PodProxyTest, AnotherDocumentsLockLeavesThePodAlone)
{
    Detect();
    ScheduleFakes::FakeDataFile other(u"C:\\data\\other.vyrkym", u"other.vyrkym");
    gPodLockDocument = &other;
    // This byte would give a good battery if it were read; the state staying unknown shows that it
    // was not, although ReadTxStatus answers true.
    pod.status = 0xA0;
    EXPECT_TRUE(proxy.SelectTx(Document(), 0));
    EXPECT_TRUE(proxy.DeselectTx(Document()));
    EXPECT_TRUE(proxy.SetRemoteHigh(Document()));
    EXPECT_TRUE(proxy.SetTxOn(Document()));
    EXPECT_TRUE(proxy.ReadTxStatus(Document(), 0));
    EXPECT_TRUE(std::none_of(pod.log.begin(), pod.log.end(), [](const Transfer& t) { return t.write; }));
    EXPECT_EQ(State(0), kBatteryUnknown);

    // The lock stops other documents only; its own document reaches the pod again.
    gPodLockDocument = Document();
    EXPECT_TRUE(proxy.SelectTx(Document(), 0));
    EXPECT_EQ(pod.Writes(), (std::vector<Bytes>{{0x00, 0xA3}}));
}

TEST_F(PodProxyTest, TheLowestOfTwoPodInputsIsUsed)
{
    pod.podInputs = {3, 1};
    int count = 0;
    EXPECT_TRUE(proxy.GetHardwareCount(Document(), &count));
    EXPECT_EQ(count, 2);
    // The found inputs are kept in ascending order whatever order the pod lists them in, and the
    // first one is driven.
    EXPECT_EQ(proxy.mPodInputs, (std::vector<LONG>{1, 3}));
    proxy.SelectTx(Document(), 0);
    EXPECT_EQ(pod.log.back().input, 1);
}

TEST_F(PodProxyTest, FiveRespondingReadingsInARowMakeTheHardwareReady)
{
    // One round as the engine makes it: the filter counts the latest reading, so it has to run
    // after Read and before the question about readiness.
    auto readAndFilter = [&](BYTE status) {
        Read(status);
        proxy.FilterResponding(Document());
        bool ready = true;
        proxy.IsHardwareReady(Document(), &ready);
        return ready;
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(readAndFilter(0xA0)) << i;
    EXPECT_FALSE(readAndFilter(0x81)) << "a silent reading restarts the count";
    for (int i = 0; i < 4; ++i)
        EXPECT_FALSE(readAndFilter(0xA0)) << i;
    // Four readings, a silent one and four more are not enough, since the silent one sets the
    // count back to zero. The fifth in a row makes the hardware ready and clears the count at
    // once, so readiness lasts for that one reading.
    EXPECT_TRUE(readAndFilter(0xA0));
    EXPECT_EQ(proxy.mRespondingCount, 0);
    EXPECT_FALSE(readAndFilter(0xA0)) << "the count starts again";
}

TEST_F(PodProxyTest, DetectionRunsOnceWhenItFindsThePodAndAgainWhenItDidNot)
{
    pod.podInputs = {};
    int count = 1;
    EXPECT_FALSE(proxy.GetHardwareCount(Document(), &count));
    EXPECT_EQ(count, 0);

    // Plugged in afterwards: found without a host report of changed hardware.
    pod.podInputs = {2};
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_EQ(proxy.mPodInputs, (std::vector<LONG>{2}));

    const int calls = pod.infoCalls;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_EQ(pod.infoCalls, calls) << "a second detection does not touch the hardware";

    // A remembered success does not even need a document. Once the flag is cleared, a null
    // document fails and the old inputs are emptied.
    EXPECT_EQ(proxy.CheckHardware(0, nullptr), S_OK);
    proxy.mHardwareChecked = false;
    EXPECT_EQ(proxy.CheckHardware(0, nullptr), E_FAIL);
    EXPECT_TRUE(proxy.mPodInputs.empty());
}

TEST_F(PodProxyTest, FailingInputIsSkippedByTheScan)
{
    pod.podInputs = {0, 2};
    // A refused query costs only its own input: the scan goes on, finds input 2 and still
    // succeeds.
    pod.infoFailsAt = 0;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    EXPECT_EQ(proxy.mPodInputs, (std::vector<LONG>{2}));
}

TEST_F(PodProxyTest, RaisedScanEndsWithTheInputsFoundSoFar)
{
    pod.podInputs = {0, 2};
    // A raised error, unlike a refused query, ends the scan. Input 0 was already found and stays
    // in the list, input 2 is not reached, and the detection counts as failed, so the next call
    // scans again.
    pod.infoRaisesAt = 1;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), E_FAIL);
    EXPECT_EQ(proxy.mPodInputs, (std::vector<LONG>{0}));
    EXPECT_FALSE(proxy.mHardwareChecked);
}

TEST_F(PodProxyTest, FailingOrRaisingTransfersAreFalseAndNeverEscape)
{
    Detect();
    pod.writeAnswer = E_FAIL;
    EXPECT_FALSE(proxy.SelectTx(Document(), 0));
    EXPECT_FALSE(proxy.DeselectTx(Document()));
    // Put back before the next fault, so that each failure has one cause.
    pod.writeAnswer = S_OK;

    pod.readAnswer = E_FAIL;
    EXPECT_FALSE(proxy.ReadTxStatus(Document(), 0));
    pod.readAnswer = S_OK;

    pod.readRaises = true;
    EXPECT_FALSE(proxy.ReadTxStatus(Document(), 0));
    pod.readRaises = false;
    pod.writeRaises = true;
    EXPECT_FALSE(proxy.SelectTx(Document(), 0));
    EXPECT_FALSE(proxy.DeselectTx(Document()));
    // Unlike the line operations, these calls leave it to the caller to notice the false answer.
    EXPECT_TRUE(ModalScript::Recorded().empty()) << "select and status readings tell nothing";
}

TEST_F(PodProxyTest, EachFailingLineStepIsToldWithItsDigit)
{
    Detect();
    ScheduleFakes::FakeDataFile withoutRegisters;
    struct Case {
        const char16_t* step;
        std::function<void()> arrange;
        IKymoDocument* document;
    };
    // The digit tells how far the operation came: 1 without a document, 3 with a document that
    // gives no registers, 4 when the read is refused, 5 when it raises, 6 when the write raises
    // after a good read.
    const Case cases[] = {
        {u"1", [] {}, nullptr},
        {u"3", [] {}, &withoutRegisters},
        {u"4", [&] { pod.readAnswer = E_FAIL; }, Document()},
        {u"5", [&] { pod.readRaises = true; }, Document()},
        {u"6", [&] { pod.writeRaises = true; }, Document()},
    };
    for (const Case& c : cases) {
        // Faults stay set in the fake, so those of the previous case are cleared before the next
        // is arranged.
        pod.readAnswer = S_OK;
        pod.readRaises = pod.writeRaises = false;
        c.arrange();
        ModalScript::Reset();
        // The message text names the operation that failed, and the caption carries the digit.
        ModalScript::QueueAnswer(IDOK, u"REMOTE high");
        EXPECT_FALSE(proxy.SetRemoteHigh(c.document));
        ASSERT_EQ(ModalScript::Recorded().size(), 1u);
        EXPECT_EQ(ModalScript::Recorded()[0].caption, c.step);
        EXPECT_EQ(ModalScript::Recorded()[0].style, UINT{MB_OK});
        EXPECT_EQ(ModalScript::Recorded()[0].owner, nullptr);
    }
}

TEST_F(PodProxyTest, NameAndLeadTime)
{
    IVYRString* name = nullptr;
    ASSERT_EQ(proxy.GetName(0, &name), S_OK);
    EXPECT_EQ(ScheduleFakes::TextOf(name), u"TR Recurra Pod");
    // The caller owns the reference that GetName returns and has to release it.
    name->Release();
    double lead = 0.0;
    EXPECT_TRUE(proxy.GetLeadTime(&lead));
    EXPECT_EQ(lead, 2.0);
}

} // namespace
