// The stimulator's hardware type against the stand-in host's recording unit: it finds the
// stimulator output that is fitted, follows its readiness, and sets the baseline voltage the
// host's stimulator then holds.
#include "hardware/SXStimProxy.h"
#include "host/app/DataDocument.h"
#include "host/app/KymorexHost.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <memory>

using namespace KymoRecurra;

namespace {

// Gives each test its own host with one new document. The proxy under test sees only the document,
// while the tests reach round it to the host's recording unit to fit, disturb or remove the
// stimulator.
class SXStimProxyWithHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<Kymorex::KymorexHost>();
        FrameworkAccessTesting::Reset();
        Kymorex::DataDocument* document = nullptr;
        ASSERT_EQ(host->Documents().New(u"", &document), S_OK);
        file = ComPtr<Kymorex::DataDocument>::Adopt(document);
    }
    void TearDown() override
    {
        // The document came from the host's document manager, so it is let go before the host is
        // destroyed.
        file.Reset();
        host.reset();
    }

    IKymoDocument* Document() { return file.Get(); }
    Kymorex::RecordingUnitDevice& Unit() { return host->Documents().RecordingUnit(); }
    bool Ready()
    {
        // Ready needs both the call's success and the flag it writes. Starting from false, a call
        // that fails without writing counts as not ready.
        bool ready = false;
        return proxy.IsHardwareReady(Document(), &ready) && ready;
    }

    std::unique_ptr<Kymorex::KymorexHost> host;
    ComPtr<Kymorex::DataDocument> file;
    // Its hardware operations need no engine.
    SXStimProxy proxy{nullptr, nullptr};
};

TEST_F(SXStimProxyWithHostTest, TheFittedStimulatorIsFoundReadyAndTakesTheBaseline)
{
    // Starting from -1 shows that the count is written as 0 even though the call answers false.
    int count = -1;
    EXPECT_FALSE(proxy.GetHardwareCount(Document(), &count));
    EXPECT_EQ(count, 0);
    EXPECT_FALSE(Ready());

    ASSERT_TRUE(Unit().FitStimulator());
    EXPECT_TRUE(proxy.GetHardwareCount(Document(), &count));
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Ready());

    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 5.5));
    // The value is read from the stimulator itself and then back through the proxy. 5.5 has an
    // exact binary form, so plain equality is enough.
    EXPECT_EQ(Unit().Stimulator()->Parameter(1), 5.5);
    double baseline = 0.0;
    EXPECT_TRUE(proxy.GetParameter(Document(), 1, &baseline));
    EXPECT_EQ(baseline, 5.5);
    // The same value again is not written.
    EXPECT_TRUE(proxy.SetParameter(Document(), 1, 5.5));
    EXPECT_EQ(Unit().Stimulator()->Writes(), 1);
}

TEST_F(SXStimProxyWithHostTest, AStimulatorThatIsNotReadyOrRefusesWritesSaysSo)
{
    ASSERT_TRUE(Unit().FitStimulator());
    // Two ways of not being ready: state 1 with the condition as it was fitted, then state 2 with
    // condition 3.
    Unit().Stimulator()->state = 1;
    EXPECT_FALSE(Ready());
    Unit().Stimulator()->state = 2;
    Unit().Stimulator()->condition = 3;
    EXPECT_FALSE(Ready());

    Unit().Stimulator()->failWrites = E_FAIL;
    EXPECT_FALSE(proxy.SetParameter(Document(), 1, 5.5));
    // A refused write must leave the stimulator at 0.0, not at the 5.5 that was asked for.
    EXPECT_EQ(Unit().Stimulator()->Parameter(1), 0.0);
}

TEST_F(SXStimProxyWithHostTest, AStimulatorRemovedIsGoneOnceTheHardwareIsCheckedAgain)
{
    ASSERT_TRUE(Unit().FitStimulator());
    ASSERT_EQ(proxy.CheckHardware(0, Document()), S_OK);
    ASSERT_TRUE(Unit().RemoveStimulator());
    // The earlier successful check must not hide the removal: readiness and writes both fail at
    // once.
    EXPECT_FALSE(Ready());
    EXPECT_FALSE(proxy.SetParameter(Document(), 1, 5.5));
    // Clearing the flag makes CheckHardware look afresh instead of relying on the check made while
    // the stimulator was still fitted.
    proxy.mHardwareChecked = false;
    EXPECT_EQ(proxy.CheckHardware(0, Document()), E_FAIL);
}

} // namespace
