// The plain hardware type: its panel's life through the owner link, and the neutral answers
// that let the engine call any operation on it.
#include "base/StringOut.h"
#include "schedule/FakeFramework.h"
#include "schedule/FakeHardwareTypes.h"

#include "hardware/BatteryState.h"
#include "hardware/HwTypeProxyBase.h"
#include "hardware/OwnerLinkHandle.h"
#include "schedule/KymoSchedGlobal.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

using namespace KymoRecurra;
using ScheduleFakes::PanelProxy;

namespace {

// Drives a hardware proxy without a real panel window: PanelProxy builds fake panels that record
// their calls and report their own deletion. The tests follow a panel from creation to its end,
// whether the proxy closes it, a second creation replaces it or it is deleted from outside. They
// then check the owner record and the COM reference count on their own, and the proxy's answers
// with a null document. The engine is declared before the proxy, which is built with pointers into
// it, so the proxy is also destroyed first.
class HwTypeProxyTest : public ::testing::Test {
protected:
    void SetUp() override { framework.Install(); }
    void TearDown() override { framework.Revoke(); }

    HRESULT IsOpen(HwTypeProxyBase& proxy, VARIANT_BOOL& open) { return proxy.IsMiniwinOpen(0, &open); }

    ScheduleFakes::FakeFramework framework;
    KymoSchedGlobal engine;
    PanelProxy proxy{&engine, &engine.mEntries};
};

TEST_F(HwTypeProxyTest, PanelIsOpenFromCreateUntilClose)
{
    // Starts as true so that the false checked below must have been written by the call, although
    // the call itself fails.
    VARIANT_BOOL open = VARIANT_TRUE;
    EXPECT_EQ(IsOpen(proxy, open), E_FAIL);
    EXPECT_EQ(open, VARIANT_FALSE);
    EXPECT_TRUE(proxy.mMiniwinClosed);

    ASSERT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
    FakeMiniwin* panel = proxy.Panel();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->calls, (std::vector<std::string>{"Create", "Show(5)"}));
    // Panel and proxy point at one shared record. This is what lets a panel that goes away clear
    // the proxy's view of it.
    EXPECT_EQ(panel->mOwner, proxy.mMiniwinLink.mRep);
    EXPECT_EQ(IsOpen(proxy, open), S_OK);
    EXPECT_EQ(open, VARIANT_TRUE);

    proxy.ShowMiniwin(0, VARIANT_FALSE);
    EXPECT_FALSE(panel->visible);
    proxy.ShowMiniwin(0, VARIANT_TRUE);
    EXPECT_TRUE(panel->visible);

    EXPECT_EQ(proxy.CloseMiniwin(0), S_OK);
    // From here on the panel pointer dangles, so the test asks the deletion flag, which outlives
    // the panel.
    EXPECT_TRUE(proxy.panelDeleted->back());
    EXPECT_EQ(proxy.Miniwin(), nullptr);
    EXPECT_EQ(IsOpen(proxy, open), E_FAIL);
    EXPECT_EQ(open, VARIANT_FALSE);
}

TEST_F(HwTypeProxyTest, CreatingTwiceLeavesOnePanel)
{
    ASSERT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
    FakeMiniwin* first = proxy.Panel();
    ASSERT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
    // The second creation deletes the first panel instead of refusing or leaking it: two were
    // built, and the front flag is the first one's.
    EXPECT_TRUE(proxy.panelDeleted->front());
    EXPECT_EQ(proxy.panelsBuilt, 2);
    EXPECT_NE(proxy.Panel(), nullptr);
    EXPECT_EQ(proxy.Miniwin(), proxy.Panel());
    EXPECT_NE(static_cast<void*>(proxy.Panel()), static_cast<void*>(first));
}

TEST_F(HwTypeProxyTest, APanelThatGoesByItselfLeavesNoOpenPanel)
{
    ASSERT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
    // The user closed its window: the panel detaches itself from the record as it goes.
    delete proxy.Panel();
    EXPECT_EQ(proxy.Miniwin(), nullptr);
    // The flag stays false because CloseMiniwin never ran. An open check that trusted the flag
    // alone would report a panel that no longer exists, so the link has to be asked as well.
    EXPECT_FALSE(proxy.mMiniwinClosed);
    VARIANT_BOOL open = VARIANT_TRUE;
    EXPECT_EQ(IsOpen(proxy, open), E_FAIL);
    // Closing with no panel left counts as success, and a new panel can be created afterwards.
    EXPECT_EQ(proxy.CloseMiniwin(0), S_OK);
    EXPECT_EQ(proxy.CreateMiniwin(0, nullptr), S_OK);
}

TEST_F(HwTypeProxyTest, APanelWithoutAWindowIsNotLeftOpen)
{
    // Hands the base a panel whose window creation fails. The base owns the pointer from
    // NewMiniwin, so it must delete the panel on this path too, which sets gone.
    struct NoWindowProxy final : HwTypeProxyBase {
        using HwTypeProxyBase::HwTypeProxyBase;
        bool gone = false;
        SchedMiniwinBase* NewMiniwin(HWND, ULONGLONG) override
        {
            auto* panel = new FakeMiniwin(&gone);
            panel->createAnswer = false;
            return panel;
        }
    } noWindow(&engine, &engine.mEntries);
    EXPECT_EQ(noWindow.CreateMiniwin(0, nullptr), E_FAIL);
    EXPECT_TRUE(noWindow.gone);
    EXPECT_TRUE(noWindow.mMiniwinClosed);

    // Nothing is built without an engine; the plain type builds the standard panel.
    PanelProxy orphan(nullptr, nullptr);
    // The call fails before NewMiniwin is reached, as the count of zero shows.
    EXPECT_EQ(orphan.CreateMiniwin(0, nullptr), E_FAIL);
    EXPECT_EQ(orphan.panelsBuilt, 0);
    HwTypeProxyBase plain(&engine, &engine.mEntries);
    EXPECT_EQ(plain.CreateMiniwin(0, nullptr), S_OK);
    EXPECT_NE(plain.Miniwin(), nullptr);
    EXPECT_EQ(plain.CloseMiniwin(0), S_OK);
    EXPECT_EQ(plain.CreateSubpane(0, nullptr, 0, 0, 10, 10, nullptr), E_FAIL);
}

TEST_F(HwTypeProxyTest, OwnerRecordDeletesItsPanelWithTheLastStrongReference)
{
    using Link = OwnerLinkHandle<SchedMiniwinBase>;
    bool gone = false;
    {
        Link link;
        link.mRep->Own(new FakeMiniwin(&gone));
        // The link holds one strong reference and this adds another. Release drops one and the
        // panel lives on; the link's destructor at the end of the block drops the last and deletes
        // it.
        ++link.mRep->mStrong; // a second owner
        ++link.mRep->mWeak;
        link.mRep->Release();
        EXPECT_FALSE(gone);
    }
    EXPECT_TRUE(gone);

    // A panel destroyed first leaves the record owning nothing.
    Link link;
    auto* panel = new FakeMiniwin(&gone);
    link.mRep->Own(panel);
    // The panel must detach from the record here, or the link's destructor would delete it a
    // second time.
    delete panel;
    EXPECT_EQ(link.Get(), nullptr);
}

TEST_F(HwTypeProxyTest, AnswersNeutrallyForEveryHardwareOperation)
{
    // The calls go through the base type with a null document, so none of these answers may depend
    // on an open data file.
    HwTypeProxyBase& base = proxy;
    IKymoDocument* document = nullptr;
    // Out variables start at values other than the expected answer, so a method that returned true
    // without writing would be caught.
    int count = -1;
    EXPECT_TRUE(base.GetHardwareCount(document, &count));
    EXPECT_EQ(count, 0);
    double seconds = 0.0;
    EXPECT_TRUE(base.GetLeadTime(&seconds));
    EXPECT_EQ(seconds, 1.0);
    // The transmitter number is not a reason to fail: -1 gets the same answer as 0, 11 and 12.
    for (int tx : {-1, 0, 11, 12}) {
        int state = -1;
        EXPECT_TRUE(base.GetBatteryState(tx, &state));
        EXPECT_EQ(state, kBatteryInvalid);
        // Reset so that the first call's answer cannot pass for the second's.
        state = -1;
        EXPECT_TRUE(base.GetLastBatteryState(tx, &state));
        EXPECT_EQ(state, kBatteryInvalid);
    }
    VYR::LocalTime checkTime(12.0, 0.0);
    EXPECT_TRUE(base.GetLastCheckTime(3, &checkTime));
    EXPECT_EQ(checkTime.mSeconds, 0.0);
    // The offset comes back as a missing value, not as the 0.0 it started with, so zero seconds is
    // not mistaken for a real time.
    EXPECT_TRUE(VYR::IsMissingValue(checkTime.mUtcOffset));
    double value = 5.0;
    EXPECT_TRUE(base.GetParameter(document, 1, &value));
    EXPECT_EQ(value, 0.0);
    bool flag = false;
    EXPECT_TRUE(base.IsHardwareReady(document, &flag));
    EXPECT_TRUE(flag);
    flag = false;
    EXPECT_TRUE(base.IsTxResponding(&flag));
    EXPECT_TRUE(flag);
    // The chain stops at the first false, so a failure here also means that the later operations
    // were not called.
    EXPECT_TRUE(base.DeselectTx(document) && base.SetRemoteLow(document) && base.SetRemoteHigh(document) &&
                base.SetParameter(document, 1, 2.0) && base.SetTxOff(document) && base.SetTxOn(document) &&
                base.SetResponding(false) && base.FilterResponding(document) && base.SelectTx(document, 4) &&
                base.ReadTxStatus(document, 4) && base.SetCheckTime(4, true, &checkTime) &&
                base.RestoreLastBatteryStates());
    // The qualified name bypasses virtual dispatch, so the base's own body runs even if the
    // proxy's class overrides it.
    EXPECT_EQ(base.HwTypeProxyBase::CheckHardware(0, document), S_OK);

    VYR::String name;
    EXPECT_EQ(base.GetName(0, VYR::RepOut(name)), S_OK);
    EXPECT_EQ(name, u"None");
}

TEST_F(HwTypeProxyTest, AnswersOnlyItsOwnInterfaceAndGoesWithItsLastRelease)
{
    struct CountedProxy final : HwTypeProxyBase {
        CountedProxy(KymoSchedGlobal* engine, bool& gone) : HwTypeProxyBase(engine, nullptr), gone(gone) {}
        // Sets the caller's flag from the destructor, the one way to see the deletion once the
        // pointer is no longer usable.
        ~CountedProxy() override { gone = true; }
        bool& gone;
    };
    bool gone = false;
    auto* counted = new CountedProxy(&engine, gone);
    void* object = nullptr;
    EXPECT_EQ(counted->QueryInterface(IID_ISchedHwType, &object), S_OK);
    EXPECT_EQ(object, static_cast<ISchedHwType*>(counted));
    EXPECT_EQ(counted->QueryInterface(IID_IUnknown, &object), S_OK);
    // Set to a non-null pointer first, so the null below proves that the refused query cleared it.
    object = counted;
    EXPECT_EQ(counted->QueryInterface(IID_ISchedEngine, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);

    // Created with one reference, plus the two just handed out.
    EXPECT_EQ(counted->Release(), 2u);
    EXPECT_EQ(counted->Release(), 1u);
    EXPECT_FALSE(gone);
    EXPECT_EQ(counted->Release(), 0u);
    EXPECT_TRUE(gone);
}

} // namespace
