// OWL windows: the life of an object and its window, the response table, and notifications that
// reach the control's own object before its parent's.
#include "platform/owl/Window.h"
#include "platform/owl/Button.h"
#include "platform/owl/CheckBox.h"
#include "platform/owl/DC.h"
#include "platform/owl/Static.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPing = WM_USER + 1;
constexpr int kStartButton = 101;
constexpr int kOptionBox = 102;

std::vector<std::string>& Events()
{
    static std::vector<std::string> events;
    return events;
}

class TFrame : public owl::TWindow {
public:
    explicit TFrame(TWindow* parent = nullptr) : TWindow(parent, u"Frame")
    {
        if (parent == nullptr)
            Attr.Style = WS_OVERLAPPED;
        Attr.W = 200;
        Attr.H = 100;
    }
    ~TFrame() override { Events().push_back("deleted"); }

    void SetupWindow() override
    {
        TWindow::SetupWindow();
        Events().push_back("setup");
    }
    void CleanupWindow() override { Events().push_back("cleanup"); }

    LRESULT EvPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) * 2; }
    void EvTimer(UINT id) { Events().push_back("timer " + std::to_string(id)); }
    void CmStart() { Events().push_back("start"); }
    void EvOptionClicked() { Events().push_back("option at parent"); }

    DECLARE_RESPONSE_TABLE(TFrame);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TFrame, owl::TWindow)
    EV_MESSAGE(kPing, EvPing),
    EV_WM_TIMER,
    EV_COMMAND(kStartButton, CmStart),
    EV_CHILD_NOTIFY(kOptionBox, BN_CLICKED, EvOptionClicked),
END_RESPONSE_TABLE;
// clang-format on

// A button whose own object keeps its clicks from the parent.
class TSilentButton : public owl::TButton {
public:
    using TButton::TButton;
    void BNClicked() { Events().push_back("kept by the button"); }

    DECLARE_RESPONSE_TABLE(TSilentButton);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TSilentButton, owl::TButton)
    EV_NOTIFY_AT_CHILD(BN_CLICKED, BNClicked),
END_RESPONSE_TABLE;
// clang-format on

class OwlWindowTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        Events().clear();
    }
    void TearDown() override { PlatformWindows::DestroyAllWindows(); }
};

TEST_F(OwlWindowTest, CreateMakesTheWindowAndItsChildrenAndSetsThemUpOnce)
{
    auto* frame = new TFrame;
    auto* label = new owl::TStatic(frame, 5, u"Hello", 10, 10, 50, 12);
    auto* inner = new TFrame(frame);
    EXPECT_EQ(frame->GetHandle(), nullptr);
    ASSERT_TRUE(frame->Create()) << frame->GetCreationError().size();
    EXPECT_TRUE(frame->Create()); // once made, nothing more

    EXPECT_EQ(owl::TWindow::FromHandle(frame->GetHandle()), frame);
    ASSERT_NE(label->GetHandle(), nullptr);
    EXPECT_EQ(GetParent(label->GetHandle()), frame->GetHandle());
    EXPECT_EQ(GetDlgCtrlID(label->GetHandle()), 5);
    EXPECT_EQ(label->GetText(), u"Hello");
    EXPECT_EQ(inner->GetParentH(), frame->GetHandle());
    EXPECT_EQ(frame->GetClientRect(), owl::TRect(0, 0, 200, 100));
    EXPECT_EQ(Events(), (std::vector<std::string>{"setup", "setup"})); // the inner frame, then the outer

    Events().clear();
    HWND handle = frame->GetHandle();
    frame->Destroy();
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(frame->GetHandle(), nullptr);
    EXPECT_EQ(label->GetHandle(), nullptr);
    EXPECT_EQ(Events(), (std::vector<std::string>{"cleanup", "cleanup"}));

    Events().clear();
    delete frame; // takes its child objects along
    EXPECT_EQ(Events(), (std::vector<std::string>{"deleted", "deleted"}));
}

TEST_F(OwlWindowTest, TheResponseTableAnswersMessagesAndLeavesTheRestToTheDefault)
{
    TFrame frame;
    ASSERT_TRUE(frame.Create());
    EXPECT_EQ(frame.SendMessage(kPing, 21), 42);
    frame.SendMessage(WM_TIMER, 7);
    frame.SetCaption(u"Renamed"); // WM_SETTEXT: the default keeps the text
    EXPECT_EQ(frame.GetWindowText(), u"Renamed");
    EXPECT_EQ(Events(), (std::vector<std::string>{"setup", "timer 7"}));
}

TEST_F(OwlWindowTest, ANotificationReachesTheControlsObjectFirst)
{
    TFrame frame;
    auto* start = new owl::TButton(&frame, kStartButton, u"Start", 0, 0, 40, 14);
    auto* option = new owl::TCheckBox(&frame, kOptionBox, u"Option", 0, 20, 40, 14);
    auto* silent = new TSilentButton(&frame, 103, u"Quiet", 0, 40, 40, 14);
    ASSERT_TRUE(frame.Create());
    SetWindowLongW(
        option->GetHandle(), GWL_STYLE,
        static_cast<LONG>((static_cast<DWORD>(GetWindowLongW(option->GetHandle(), GWL_STYLE)) & ~BS_TYPEMASK) |
                          BS_CHECKBOX));
    Events().clear();

    start->Click();
    option->Click(); // a manual box: its object checks it, then the parent hears the click
    silent->Click();
    EXPECT_TRUE(option->IsChecked());
    EXPECT_EQ(Events(), (std::vector<std::string>{"start", "option at parent", "kept by the button"}));

    option->Toggle();
    EXPECT_FALSE(option->IsChecked());
    delete start; // leaves its parent, which goes on without it
    EXPECT_EQ(frame.GetChildren().size(), 2u);
}

// A window that records what it is asked to paint.
class TCanvas : public owl::TWindow {
public:
    TCanvas() : TWindow(static_cast<TWindow*>(nullptr), u"Canvas")
    {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 40;
        Attr.H = 30;
    }
    void Paint(owl::TDC& dc, bool, owl::TRect& rect) override
    {
        painted = rect;
        hadContext = dc.GetHandle() != nullptr;
    }
    owl::TRect painted;
    bool hadContext = false;
};

TEST_F(OwlWindowTest, WmPaintReachesPaintWithTheRectangleToPaint)
{
    TCanvas canvas;
    ASSERT_TRUE(canvas.Create());
    UpdateWindow(canvas.GetHandle());
    const RECT part{5, 5, 20, 10};
    InvalidateRect(canvas.GetHandle(), &part, TRUE);
    UpdateWindow(canvas.GetHandle());
    EXPECT_TRUE(canvas.hadContext);
    EXPECT_EQ(canvas.painted, owl::TRect(5, 5, 20, 10));
    RECT left{};
    EXPECT_FALSE(GetUpdateRect(canvas.GetHandle(), &left, FALSE)); // painted: nothing waits
}

// A window that answers a notification of one control by its table's notification entry and
// every other WM_NOTIFY by a message entry.
class TNotified : public owl::TWindow {
public:
    TNotified() : TWindow(static_cast<TWindow*>(nullptr), u"Notified") { Attr.Style = WS_OVERLAPPED; }
    void EvChanged() { Events().push_back("changed"); }
    LRESULT EvAnyNotify(WPARAM, LPARAM) { return 5; }

    DECLARE_RESPONSE_TABLE(TNotified);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TNotified, owl::TWindow)
    EV_CHILD_NOTIFY(7, 100, EvChanged),
    EV_MESSAGE(WM_NOTIFY, EvAnyNotify),
END_RESPONSE_TABLE;
// clang-format on

TEST_F(OwlWindowTest, NotificationAndMessageEntriesEachAnswerTheirOwn)
{
    TNotified window;
    ASSERT_TRUE(window.Create());
    const struct {
        UINT message;
        UINT id;
        UINT code;
        LRESULT result;
        std::vector<std::string> events;
    } cases[] = {
        {WM_NOTIFY, 7, 100, 0, {"changed"}}, // the notification entry comes first
        {WM_NOTIFY, 8, 100, 5, {}},          // any other WM_NOTIFY: the message entry
        {WM_COMMAND, 7, 100, 0, {"changed"}},
        {WM_COMMAND, 8, 100, 0, {}}, // no entry of WM_COMMAND answers: the default
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.message << " " << c.id);
        Events().clear();
        NMHDR header{nullptr, c.id, c.code};
        const LPARAM lParam = c.message == WM_NOTIFY ? reinterpret_cast<LPARAM>(&header) : 0;
        EXPECT_EQ(window.SendMessage(c.message, c.message == WM_NOTIFY ? c.id : MAKEWPARAM(c.id, c.code), lParam),
                  c.result);
        EXPECT_EQ(Events(), c.events);
    }
}

// A label whose table answers a message of its own and keeps a text from its class.
class TGuardedLabel : public owl::TStatic {
public:
    using TStatic::TStatic;
    LRESULT EvPing(WPARAM wParam, LPARAM) { return static_cast<LRESULT>(wParam) + 1; }
    LRESULT EvSetText(WPARAM, LPARAM) { return TRUE; }

    DECLARE_RESPONSE_TABLE(TGuardedLabel);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TGuardedLabel, owl::TStatic)
    EV_MESSAGE(kPing, EvPing),
    EV_MESSAGE(WM_SETTEXT, EvSetText),
END_RESPONSE_TABLE;
// clang-format on

TEST_F(OwlWindowTest, APlainControlLeavesItsMessagesToItsClassAndADerivedOneStillAnswers)
{
    TFrame frame;
    auto* plain = new owl::TStatic(&frame, 5, u"Plain", 0, 0, 50, 12);
    auto* guarded = new TGuardedLabel(&frame, 6, u"Guarded", 0, 20, 50, 12);
    ASSERT_TRUE(frame.Create());
    const struct {
        owl::TStatic* label;
        LRESULT ping;
        std::u16string textAfterSet;
    } cases[] = {
        {plain, 0, u"New"},       // the static's procedure: no answer, the text kept
        {guarded, 8, u"Guarded"}, // its own table first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label->GetId());
        HWND handle = c.label->GetHandle();
        EXPECT_EQ(SendMessageW(handle, kPing, 7, 0), c.ping);
        c.label->SetText(u"New");
        EXPECT_EQ(c.label->GetText(), c.textAfterSet);
        DestroyWindow(handle); // its end still reaches the object, which lets the window go
        EXPECT_EQ(c.label->GetHandle(), nullptr);
        EXPECT_EQ(owl::TWindow::FromHandle(handle), nullptr);
    }
}

TEST_F(OwlWindowTest, AChildCannotBeMadeBeforeItsParent)
{
    TFrame frame;
    owl::TStatic orphan(&frame, 9, u"x", 0, 0, 1, 1);
    EXPECT_FALSE(orphan.Create());
    EXPECT_EQ(orphan.GetCreationError(), u"a child window is made after its parent's window");
}

} // namespace
