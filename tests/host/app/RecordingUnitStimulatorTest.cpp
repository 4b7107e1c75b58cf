// The simulated stimulator output, reached as the module reaches it: a data file's recording
// control, the recording unit's device and the device's two stimulator interfaces, answered
// only while a stimulator is fitted. Its parameters keep what is written, its readiness and its
// failing writes come when asked for.
#include "HostAppTestSupport.h"

#include "host/api/IStimulatorOutput.h"
#include "host/api/IStimulatorState.h"
#include "host/app/DocumentManager.h"

#include <algorithm>

namespace {

using Kymorex::DataDocument;
using Kymorex::DocumentManager;
using Kymorex::RecordingUnitDevice;

// Each test starts with a new document and the device its recording control leads to, without a
// stimulator. Tests fit, remove and adjust the simulated stimulator through Unit, and observe it
// through the device's COM interfaces. Output and State query the device anew on every call, so
// their result follows whether a stimulator is fitted at that moment.
struct StimulatorTest : VirtualClockTest {
    ComPtr<DocumentManager> manager = ComPtr<DocumentManager>::Adopt(DocumentManager::Create());
    ComPtr<DataDocument> file;
    ComPtr<IUnknown> device;

    void SetUp() override
    {
        VirtualClockTest::SetUp();
        DataDocument* document = nullptr;
        ASSERT_EQ(manager->New(u"", &document), S_OK);
        file = ComPtr<DataDocument>::Adopt(document);
        ComPtr<IKymoRecordingControl> control;
        ASSERT_EQ(file->GetRecordingControl(control.Out()), S_OK);
        ASSERT_EQ(control->GetDevice(0, 0, device.Out()), S_OK);
    }

    RecordingUnitDevice& Unit() { return manager->RecordingUnit(); }
    ComPtr<IStimulatorOutput> Output() { return QueryAs<IStimulatorOutput>(device.Get(), IID_IStimulatorOutput); }
    ComPtr<IStimulatorState> State() { return QueryAs<IStimulatorState>(device.Get(), IID_IStimulatorState); }
};

TEST_F(StimulatorTest, TheDeviceHasAStimulatorOnlyWhileOneIsFitted)
{
    EXPECT_FALSE(Output());
    EXPECT_FALSE(State());
    ASSERT_TRUE(Unit().FitStimulator());
    // A second stimulator is refused while one is fitted.
    EXPECT_FALSE(Unit().FitStimulator());
    ASSERT_TRUE(Output());
    ASSERT_TRUE(State());
    // Both are faces of the device itself.
    EXPECT_EQ(QueryAs<IUnknown>(Output().Get(), IID_IUnknown).Get(),
              QueryAs<IUnknown>(device.Get(), IID_IUnknown).Get());
    EXPECT_TRUE(QueryAs<IStimulatorState>(Output().Get(), IID_IStimulatorState));

    // An interface obtained while the stimulator was fitted remains callable after removal, but
    // reads and writes through it then answer E_FAIL.
    ComPtr<IStimulatorOutput> kept = Output();
    EXPECT_TRUE(Unit().RemoveStimulator());
    EXPECT_FALSE(Unit().RemoveStimulator());
    EXPECT_FALSE(Output());
    DOUBLE value = -1.0;
    EXPECT_EQ(kept->GetParameter1(&value), E_FAIL);
    EXPECT_EQ(kept->SetParameter1(1.0), E_FAIL);
}

TEST_F(StimulatorTest, AFittedStimulatorIsReadyAndKeepsWhatIsWritten)
{
    ASSERT_TRUE(Unit().FitStimulator());
    // The values start at -1, which no check here expects, so a call that succeeds without writing
    // its result is noticed.
    LONG state = -1;
    LONG condition = -1;
    ASSERT_EQ(State()->GetState(&state), S_OK);
    ASSERT_EQ(State()->GetCondition(&condition), S_OK);
    EXPECT_EQ(state, 2);
    EXPECT_EQ(condition, 0);

    DOUBLE baseline = -1.0;
    DOUBLE second = -1.0;
    ASSERT_EQ(Output()->GetParameter1(&baseline), S_OK);
    EXPECT_EQ(baseline, 0.0);
    EXPECT_EQ(Output()->SetParameter1(5.5), S_OK);
    EXPECT_EQ(Output()->SetParameter2(0.25), S_OK);
    ASSERT_EQ(Output()->GetParameter1(&baseline), S_OK);
    ASSERT_EQ(Output()->GetParameter2(&second), S_OK);
    EXPECT_EQ(baseline, 5.5);
    EXPECT_EQ(second, 0.25);
    // Only the two Set calls count; the reads between them do not.
    EXPECT_EQ(Unit().Stimulator()->Writes(), 2);
    const auto lines = manager->History().Lines();
    // The search looks for part of a line, so whatever else the history puts on that line does not
    // matter.
    EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                           [](const std::string& line) {
                               return line.find("stimulator: baseline voltage set to 5.5") != std::string::npos;
                           }),
              lines.end());
}

TEST_F(StimulatorTest, ItIsNotReadyAndRefusesWritesWhenTold)
{
    ASSERT_TRUE(Unit().FitStimulator());
    // The simulation's fields are set directly and the COM interface has to report them unchanged.
    Unit().Stimulator()->state = 1;
    Unit().Stimulator()->condition = 4;
    LONG state = -1;
    LONG condition = -1;
    ASSERT_EQ(State()->GetState(&state), S_OK);
    ASSERT_EQ(State()->GetCondition(&condition), S_OK);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(condition, 4);

    // failWrites holds the very code that a write then returns. Reads go on working, which lets
    // the test see that the refused 5.5 did not replace the initial 0.0.
    Unit().Stimulator()->failWrites = E_ACCESSDENIED;
    EXPECT_EQ(Output()->SetParameter1(5.5), E_ACCESSDENIED);
    DOUBLE baseline = -1.0;
    ASSERT_EQ(Output()->GetParameter1(&baseline), S_OK);
    EXPECT_EQ(baseline, 0.0);
}

} // namespace
