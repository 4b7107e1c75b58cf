// The simulated receiver pod, reached as the module reaches it: a data file's recording control,
// the recording unit's device, its register interface. The pod keeps its lines as written and
// reads them back with the selected transmitter's status; a transmitter reports its battery
// once woken and responds from its delay after waking while TX is on; the faults come when asked
// for.
#include "HostAppTestSupport.h"

#include "host/app/DocumentManager.h"

#include <stdexcept>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;
using Kymorex::RecordingUnitDevice;
using Kymorex::TransmitterBattery;
using Bytes = std::vector<BYTE>;

// Each test starts with a new document whose recording unit has a pod on input 3. SetUp walks from
// the document to its recording control, then to the device, and keeps the register interface in
// io. Write, Status and Wake send register transfers through io, while Unit and Tx reach the
// simulation directly to set conditions and inspect results. Time passes only through the virtual
// clock. Members are destroyed in reverse order, so io and file are let go before manager.
struct PodTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    ComPtr<DataDocument> file;
    ComPtr<IKymoDeviceIO> io;

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        DataDocument* document = nullptr;
        ASSERT_EQ(manager->New(u"", &document), S_OK);
        file = ComPtr<DataDocument>::Adopt(document);
        ComPtr<IKymoRecordingControl> control;
        ASSERT_EQ(file->GetRecordingControl(control.Out()), S_OK);
        ComPtr<IUnknown> device;
        ASSERT_EQ(control->GetDevice(0, 0, device.Out()), S_OK);
        io = QueryAs<IKymoDeviceIO>(device.Get(), IID_IKymoDeviceIO);
        ASSERT_TRUE(io);
        ASSERT_TRUE(Unit().Plug(3));
    }

    RecordingUnitDevice& Unit() { return manager->RecordingUnit(); }
    // Tests number transmitters from 1 but the pod indexes them from 0, so Tx(1) is
    // Transmitter(0).
    Kymorex::SimulatedTransmitter& Tx(int number) { return Unit().PodAt(3)->Transmitter(number - 1); }
    HRESULT Write(BYTE reg, Bytes bytes)
    {
        return io->WriteRegisters(3, 0, reg, static_cast<WORD>(bytes.size()), bytes.data());
    }
    int Status()
    {
        // 0xEE is a status that no test expects, so a read that leaves the byte alone shows up as
        // a mismatch.
        BYTE status = 0xEE;
        EXPECT_EQ(io->ReadRegisters(3, 0, 1, 1, &status), S_OK);
        return status;
    }
    void Wake(int number, BYTE lines)
    {
        // The selection value is 162.8 per transmitter, rounded and sent high byte first.
        // Transmitter 1 gives 163, bytes 0x00 and 0xA3; transmitter 12 gives 1954, bytes 0x07 and
        // 0xA2. Selection comes before the lines, so that raising REMOTE wakes the intended
        // transmitter.
        const int value = static_cast<int>(number * 162.8 + 0.5);
        ASSERT_EQ(Write(152, {static_cast<BYTE>(value >> 8), static_cast<BYTE>(value)}), S_OK);
        ASSERT_EQ(Write(1, {lines}), S_OK);
    }
    static void Advance(double seconds)
    {
        PlatformClock::Advance(static_cast<PlatformClock::Microseconds>(seconds * 1e6));
    }
};

TEST_F(PodTest, InputScanFindsThePodsWhereTheyArePlugged)
{
    ASSERT_TRUE(Unit().Plug(1));
    std::vector<LONG> pods;
    for (LONG input = 0; input < RecordingUnitDevice::kInputCount; ++input) {
        KymoInputInfo info{};
        // The caller has to fill in size before the call. Inputs without a pod also answer S_OK
        // and differ only in deviceType.
        info.size = sizeof info;
        ASSERT_EQ(io->GetInputInfo(input, 0, &info), S_OK);
        if (info.deviceType == kDeviceTypeTRPod)
            pods.push_back(input);
    }
    EXPECT_EQ(pods, (std::vector<LONG>{1, 3}));
    KymoInputInfo unsized{};
    EXPECT_EQ(io->GetInputInfo(1, 0, &unsized), E_INVALIDARG) << "the caller sets the size";

    Unit().FailScans(true);
    KymoInputInfo info{};
    info.size = sizeof info;
    EXPECT_EQ(io->GetInputInfo(1, 0, &info), E_FAIL);
}

TEST_F(PodTest, LinesReadBackAsWrittenWithTheSelectedTransmittersStatus)
{
    // The two lowest bits return the written lines: bit 0 set means TX off, bit 1 set means REMOTE
    // low. Bit 0x20 marks a response, and the two bits above it carry the battery, 0xC0 for low.
    EXPECT_EQ(Status(), 0x03) << "at rest: TX off, REMOTE low, nothing selected";
    Tx(1).battery = TransmitterBattery::kLow;
    Tx(1).answerDelay = 25.0;

    Wake(1, 0xFD); // REMOTE high, TX still off
    EXPECT_EQ(Status(), 0xC1) << "woken: its battery, not responding";
    Advance(20.0);
    ASSERT_EQ(Write(1, {0xFC}), S_OK); // TX on
    // The delay runs from waking, not from switching TX on. At 20 + 4.9 = 24.9 s there is no
    // response yet; 0.2 s later, at 25.1 s, the 25 s have passed.
    Advance(4.9);
    EXPECT_EQ(Status(), 0xC0);
    Advance(0.2);
    EXPECT_EQ(Status(), 0xE0) << "responding 25 s after it woke";
    ASSERT_EQ(Write(1, {0xFD}), S_OK);
    EXPECT_EQ(Status(), 0xC1) << "silent while TX is off";
    ASSERT_EQ(Write(1, {0xFC}), S_OK);
    EXPECT_EQ(Status(), 0xE0) << "still awake: at once again";

    ASSERT_EQ(Write(1, {0xFE}), S_OK); // REMOTE low: asleep
    EXPECT_EQ(Status(), 0x02);
    ASSERT_EQ(Write(1, {0xFC}), S_OK);
    EXPECT_EQ(Status(), 0xC0) << "woken again: the delay starts again";
    ASSERT_EQ(Write(152, {0x00, 0x00}), S_OK);
    EXPECT_EQ(Unit().PodAt(3)->Selected(), 0);
}

TEST_F(PodTest, EachTransmitterHasItsBatteryAndOneThatNeverAnswersStaysSilent)
{
    struct Case {
        int tx;
        TransmitterBattery battery;
        bool answers;
        int status;
    };
    // Good, critical and unknown batteries give 0x80, 0x40 and 0x00, and a response adds 0x20.
    // Transmitter 5 has no answer delay at all and reports not even its good battery, unlike one
    // that is still waiting out its delay.
    for (const Case& c :
         {Case{2, TransmitterBattery::kGood, true, 0xA0}, Case{7, TransmitterBattery::kCritical, true, 0x60},
          Case{12, TransmitterBattery::kUnknown, true, 0x20}, Case{5, TransmitterBattery::kGood, false, 0x00}}) {
        Tx(c.tx).battery = c.battery;
        if (!c.answers)
            Tx(c.tx).answerDelay.reset();
        Wake(c.tx, 0xFC);
        EXPECT_EQ(Unit().PodAt(3)->Selected(), c.tx);
        EXPECT_EQ(Status(), c.status) << "Tx " << c.tx;
    }
}

TEST_F(PodTest, EveryTransferIsLoggedWithItsBytesAndAnswer)
{
    Unit().ClearTransfers();
    Wake(1, 0xFD);
    Status();
    EXPECT_EQ(io->WriteRegisters(5, 0, 1, 1, Bytes{0xFF}.data()), RecordingUnitDevice::kNoDeviceOnInput);
    const auto& log = Unit().Transfers();
    // Wake makes two writes, Status one read and the write to the empty input 5 the fourth entry,
    // so failed transfers are logged too.
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0].bytes, (Bytes{0x00, 0xA3}));
    EXPECT_EQ(log[0].registerNumber, 152);
    EXPECT_EQ(log[1].bytes, (Bytes{0xFD}));
    EXPECT_FALSE(log[2].write);
    EXPECT_EQ(log[2].bytes, (Bytes{0x81}));
    EXPECT_EQ(log[3].input, 5);
    EXPECT_EQ(log[3].result, RecordingUnitDevice::kNoDeviceOnInput);
}

TEST_F(PodTest, InjectedFaultsFailOrRaiseEveryTransferUntilTakenBack)
{
    Unit().FailTransfers(E_ACCESSDENIED);
    BYTE status = 0;
    EXPECT_EQ(io->ReadRegisters(3, 0, 1, 1, &status), E_ACCESSDENIED);
    EXPECT_EQ(Write(1, {0xFF}), E_ACCESSDENIED);
    Unit().FailTransfers(std::nullopt);
    Unit().RaiseOnTransfers(true);
    EXPECT_THROW(io->ReadRegisters(3, 0, 1, 1, &status), std::runtime_error);
    Unit().RaiseOnTransfers(false);
    EXPECT_EQ(Write(1, {0xFF}), S_OK);

    // The interface obtained earlier stays usable after the pod is gone; its transfers then report
    // that the input has no device.
    ASSERT_TRUE(Unit().Unplug(3));
    EXPECT_EQ(Write(1, {0xFF}), RecordingUnitDevice::kNoDeviceOnInput);
    EXPECT_FALSE(Unit().Unplug(3));
    EXPECT_FALSE(Unit().Plug(16));
}

} // namespace
