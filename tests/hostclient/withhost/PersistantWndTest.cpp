// A persistent window in the stand-in host: the host remembers where it was from its notices,
// the next run puts it back there (onto a present monitor when its own is gone), and it obeys
// the host's requests.
#include "hostclient/PersistantWnd.h"
#include "host/api/HostIds.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "hostclient/ApplicationVisible.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/TestRect.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// The panels' id: a message id of the module, then the creator's word.
constexpr ULONGLONG kPanelId = 0x0000000280070001ULL;
// A first word that is no message id: the window tells only that it closed.
constexpr ULONGLONG kPlainId = 0x0000000200000005ULL;

class TestWindow final : public owl::TWindow, public PersistantWnd {
public:
    // A pop-up window owned by `owner`, as the panels are by the host's window.
    TestWindow(const ULONGLONG* id, owl::TWindow* owner) : owl::TWindow(owner, u"Test window"), PersistantWnd(id)
    {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 200;
        Attr.H = 100;
    }
    bool Find(owl::TEventInfo& info) override { return FindPersistent(info) || owl::TWindow::Find(info); }

protected:
    owl::TWindow& PersistentWindow() override { return *this; }
};

class PersistantWndTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PlatformMonitors::Reset({0, 0, 1000, 800}, {0, 0, 1000, 760});
        mHost = std::make_unique<Kymorex::KymorexHost>();
        // The module keeps the host's objects, as it would for the life of the process.
        FrameworkAccessTesting::Reset();
        ApplicationVisibleTesting::Reset();
        mMainWindow = std::make_unique<owl::TWindow>(mHost->Application().MainWindow());
        Hox::HOXFrameWork::Instance().Dispatcher().ClearDeliveries();
    }
    void TearDown() override
    {
        mWindows.clear();
        mMainWindow.reset();
        mHost.reset();
        PlatformMonitors::Reset();
    }

    TestWindow& Open(const ULONGLONG* id)
    {
        mWindows.push_back(std::make_unique<TestWindow>(id, mMainWindow.get()));
        TestWindow& window = *mWindows.back();
        EXPECT_TRUE(window.Create());
        EXPECT_NE(window.JoinHostPlacements(), nullptr);
        return window;
    }

    // The flags of the persistent-window notices the host was sent, in order.
    static std::vector<std::pair<DWORD, DWORD>> Notices()
    {
        std::vector<std::pair<DWORD, DWORD>> notices;
        for (const Hox::Delivery& delivery : Hox::HOXFrameWork::Instance().Dispatcher().Deliveries()) {
            if (delivery.id == kMsgWindowPosition || delivery.id == kMsgWindowShowState ||
                delivery.id == kMsgWindowClosed)
                notices.emplace_back(delivery.id, delivery.flags);
        }
        Hox::HOXFrameWork::Instance().Dispatcher().ClearDeliveries();
        return notices;
    }

    std::unique_ptr<Kymorex::KymorexHost> mHost;
    std::unique_ptr<owl::TWindow> mMainWindow; // names the host's window only
    std::vector<std::unique_ptr<TestWindow>> mWindows;
};

TEST_F(PersistantWndTest, TheHostRemembersWhereTheWindowWasAndTheNextWindowComesBackThere)
{
    TestWindow& window = Open(&kPanelId);
    Notices();
    window.SetWindowPos(nullptr, 120, 80, 200, 100, SWP_NOZORDER);
    // A move under way tells bit 0; the end of the user's move does not.
    EXPECT_EQ(Notices(), (std::vector<std::pair<DWORD, DWORD>>{{kMsgWindowPosition, 0x100029}}));
    SendMessageW(window.GetHandle(), WM_EXITSIZEMOVE, 0, 0);
    EXPECT_EQ(Notices(), (std::vector<std::pair<DWORD, DWORD>>{{kMsgWindowPosition, 0x100028}}));
    // Only the z-order: nothing to tell.
    window.SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    EXPECT_TRUE(Notices().empty());
    EXPECT_EQ(mHost->WindowPlacements().Remembered(kPanelId).rect, (RECT{120, 80, 320, 180}));

    // The next window of the id, wherever it starts, comes back there.
    mWindows.clear();
    TestWindow& next = Open(&kPanelId);
    next.CenterWindow();
    EXPECT_TRUE(Notices().empty()); // the first placement tells nothing
    EXPECT_TRUE(next.RestorePlacement(next.JoinHostPlacements()));
    EXPECT_EQ(next.GetWindowRect(), (RECT{120, 80, 320, 180}));
    // A window the host knows nothing of stays where it is.
    TestWindow& other = Open(&kPlainId);
    EXPECT_FALSE(other.RestorePlacement(other.JoinHostPlacements()));
}

TEST_F(PersistantWndTest, APlaceOnAMonitorThatIsGoneBringsTheWindowOntoAPresentOne)
{
    HMONITOR right = PlatformMonitors::AddMonitor({1000, 0, 2000, 800}, {1000, 0, 2000, 760});
    TestWindow& window = Open(&kPanelId);
    window.SetWindowPos(nullptr, 1500, 300, 200, 100, SWP_NOZORDER);
    ASSERT_EQ(mHost->WindowPlacements().Remembered(kPanelId).rect, (RECT{1500, 300, 1700, 400}));
    mWindows.clear();
    PlatformMonitors::RemoveMonitor(right);

    TestWindow& next = Open(&kPanelId);
    ASSERT_TRUE(next.RestorePlacement(next.JoinHostPlacements()));
    EXPECT_EQ(next.GetWindowRect(), (RECT{400, 330, 600, 430})); // centred on the work area left
    // A request without an area keeps the window's size.
    mHost->WindowPlacements().RequestMove(kPanelId, {50, 60, 50, 60});
    EXPECT_EQ(next.GetWindowRect(), (RECT{50, 60, 250, 160}));
}

TEST_F(PersistantWndTest, TheWindowObeysTheHostsShowAndCloseRequestsForItsIdOnly)
{
    TestWindow& window = Open(&kPanelId);
    Kymorex::WindowPlacementStore& host = mHost->WindowPlacements();
    EXPECT_FALSE(host.RequestShow(kPlainId, SC_MINIMIZE));
    EXPECT_FALSE(IsIconic(window.GetHandle()));
    EXPECT_TRUE(host.RequestShow(kPanelId, SC_MAXIMIZE));
    EXPECT_TRUE(IsZoomed(window.GetHandle()));
    EXPECT_TRUE(host.RequestShow(kPanelId, SC_RESTORE));
    EXPECT_FALSE(IsZoomed(window.GetHandle()));
    EXPECT_FALSE(host.RequestClose(kPanelId, 1)); // only a request with flag 0 is obeyed
    EXPECT_TRUE(window.IsWindow());
    Notices();
    EXPECT_TRUE(host.RequestClose(kPanelId));
    EXPECT_FALSE(window.IsWindow());
}

TEST_F(PersistantWndTest, TheWindowMenuIsToldToTheHostAndAPlainIdTellsOnlyTheClosing)
{
    TestWindow& window = Open(&kPanelId);
    Notices();
    SendMessageW(window.GetHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    SendMessageW(window.GetHandle(), WM_SYSCOMMAND, SC_RESTORE, 0);
    SendMessageW(window.GetHandle(), WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    ShowWindow(window.GetHandle(), SW_RESTORE); // the taskbar restores it
    // Each command tells itself; each restore from maximised tells its new place and, seen in
    // the window's placement, the restore once more.
    const std::pair<DWORD, DWORD> show{kMsgWindowShowState, 0x100028};
    const std::pair<DWORD, DWORD> moved{kMsgWindowPosition, 0x100029};
    EXPECT_EQ(Notices(), (std::vector<std::pair<DWORD, DWORD>>{show, show, moved, show, show, moved, show}));
    EXPECT_EQ(mHost->WindowPlacements().Remembered(kPanelId).showCommand, SC_RESTORE);

    TestWindow& plain = Open(&kPlainId);
    Notices();
    plain.SetWindowPos(nullptr, 10, 10, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    SendMessageW(plain.GetHandle(), WM_SYSCOMMAND, SC_MINIMIZE, 0);
    SendMessageW(plain.GetHandle(), WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(Notices(), (std::vector<std::pair<DWORD, DWORD>>{{kMsgWindowClosed, 0x100028}}));
    EXPECT_TRUE(plain.mClosed);
    EXPECT_TRUE(mHost->WindowPlacements().Remembered(kPlainId).closed);
}

TEST_F(PersistantWndTest, AShowRequestBeforeTheWindowIsMadeShapesHowItIsMade)
{
    TestWindow window(&kPanelId, mMainWindow.get());
    mHost->WindowPlacements().AddHook(&window);
    mHost->WindowPlacements().RequestShow(kPanelId, SC_MAXIMIZE);
    EXPECT_EQ(window.Attr.Style & (WS_MAXIMIZE | WS_VISIBLE), WS_MAXIMIZE | WS_VISIBLE);
    mHost->WindowPlacements().RemoveHook(&window);
}

} // namespace
