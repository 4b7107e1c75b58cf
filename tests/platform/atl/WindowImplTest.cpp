// A window implementation owns a window of its own class and handles its messages through its
// message map; the object and the window part at the window's last message.
#include "platform/atl/WindowImpl.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Messages from WM_APP up are free for an application's own use, so the default procedure gives
// them no meaning and answers 0.
constexpr UINT kPing = WM_APP + 1;
constexpr UINT kPassOn = WM_APP + 2;

// A second implementation, there to show that each one gets a window class of its own.
class TOtherMarker : public ATL::CWindowImpl<TOtherMarker> {
public:
    BEGIN_MSG_MAP(TOtherMarker)
    MESSAGE_HANDLER(kPing, OnPing)
    END_MSG_MAP()

    LRESULT OnPing(UINT, WPARAM wParam, LPARAM, BOOL&) { return static_cast<LRESULT>(wParam) + 1; }
};

// Records what its handlers and its final message see. The styles in its traits apply when a
// caller of Create gives none.
class TMarker
    : public ATL::CWindowImpl<TMarker, ATL::CWindow, ATL::CWinTraits<WS_POPUP | WS_DISABLED, WS_EX_TOOLWINDOW>> {
public:
    std::vector<UINT> seen;
    std::vector<HWND> finals;
    HWND handleAtCreate = nullptr;
    // Only for an object made with new, since OnFinalMessage then deletes it.
    bool deleteAtEnd = false;
    // Points to a flag of the test that must outlive the object; null when nobody asks.
    bool* deleted = nullptr;

    ~TMarker() override
    {
        if (deleted != nullptr)
            *deleted = true;
    }

    BEGIN_MSG_MAP(TMarker)
    MESSAGE_HANDLER(WM_CREATE, OnCreate)
    MESSAGE_HANDLER(WM_SETTEXT, OnSetText)
    MESSAGE_HANDLER(kPassOn, OnPassOn)
    MESSAGE_HANDLER(kPassOn, OnPassedOn)
    MESSAGE_HANDLER(WM_DESTROY, OnDestroy)
    END_MSG_MAP()

    void OnFinalMessage(HWND window) override
    {
        // Recorded before the possible delete, after which no member may be touched.
        finals.push_back(window);
        if (deleteAtEnd)
            delete this;
    }

private:
    LRESULT OnCreate(UINT message, WPARAM, LPARAM, BOOL&)
    {
        seen.push_back(message);
        handleAtCreate = m_hWnd;
        // 0 lets the creation go on; -1 would make the window's creation fail.
        return 0;
    }
    // Records the text and leaves the keeping of it to the default procedure.
    LRESULT OnSetText(UINT message, WPARAM, LPARAM, BOOL& handled)
    {
        seen.push_back(message);
        // The map has no further entry for WM_SETTEXT, so declining sends it on to the default
        // procedure, which stores the text.
        handled = FALSE;
        return 0;
    }
    LRESULT OnPassOn(UINT message, WPARAM, LPARAM, BOOL& handled)
    {
        seen.push_back(message);
        // Declining makes the map go on to its next entry for the same message, OnPassedOn, which
        // is why the order of the two entries matters.
        handled = FALSE;
        return 99; // dropped: the next entry answers
    }
    // Reached only because OnPassOn declines. It records nothing, so kPassOn stands once in seen.
    LRESULT OnPassedOn(UINT, WPARAM, LPARAM, BOOL&) { return 7; }
    LRESULT OnDestroy(UINT message, WPARAM, LPARAM, BOOL&)
    {
        seen.push_back(message);
        return 0;
    }
};

class WindowImplTest : public testing::Test {
protected:
    // Windows live in process-wide state, so they are cleared before a test as well as after it.
    void SetUp() override { PlatformWindows::DestroyAllWindows(); }
    void TearDown() override { PlatformWindows::DestroyAllWindows(); }

    static std::u16string ClassOf(HWND window)
    {
        WCHAR name[64] = {};
        GetClassNameW(window, name, 64);
        return name;
    }
};

TEST_F(WindowImplTest, MessagesReachTheMapAndWhatItLeavesReachesTheDefaultProcedure)
{
    TMarker marker;
    // Left, top, right and bottom: 110 - 10 gives the width of 100 and 70 - 20 the height of 50
    // that are checked below.
    const RECT place = {10, 20, 110, 70};
    HWND window = marker.Create(nullptr, place, u"First");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(marker.m_hWnd, window);
    EXPECT_EQ(marker.handleAtCreate, window) << "the handle is there before WM_CREATE is handled";

    EXPECT_TRUE(marker.SetWindowText(u"Second"));
    WCHAR text[16] = {};
    EXPECT_EQ(marker.GetWindowText(text, 16), 6);
    EXPECT_EQ(std::u16string(text), u"Second") << "a handler that declines leaves the text to the default";

    EXPECT_EQ(marker.SendMessage(kPassOn), 7) << "a declining handler's answer is dropped";
    EXPECT_EQ(marker.SendMessage(WM_APP + 9), 0);
    // WM_APP + 9 has no entry in the map, so it leaves no trace here.
    EXPECT_EQ(marker.seen, (std::vector<UINT>{WM_CREATE, WM_SETTEXT, kPassOn}));

    RECT rect{};
    EXPECT_TRUE(marker.GetWindowRect(&rect));
    EXPECT_EQ(rect.right - rect.left, 100);
    EXPECT_EQ(rect.bottom - rect.top, 50);
    EXPECT_TRUE(marker.DestroyWindow());
}

TEST_F(WindowImplTest, TheClassIsRegisteredOnceAndTheTraitsGiveTheStylesACallerLeavesOut)
{
    TMarker first;
    TMarker second;
    ASSERT_NE(first.Create(nullptr), nullptr);
    // Styles given by the caller replace those of the traits and are not added to them: this
    // window is neither disabled nor a tool window.
    ASSERT_NE(second.Create(nullptr, nullptr, u"", WS_POPUP, WS_EX_TOPMOST), nullptr);
    EXPECT_EQ(ClassOf(first), ClassOf(second));
    EXPECT_EQ(ClassOf(first).substr(0, 4), u"ATL:");

    EXPECT_EQ(first.GetStyle() & (WS_POPUP | WS_DISABLED), WS_POPUP | WS_DISABLED);
    EXPECT_EQ(first.GetExStyle() & WS_EX_TOOLWINDOW, WS_EX_TOOLWINDOW);
    EXPECT_EQ(second.GetStyle() & WS_DISABLED, 0u);
    EXPECT_EQ(second.GetExStyle() & (WS_EX_TOPMOST | WS_EX_TOOLWINDOW), WS_EX_TOPMOST);

    // Another implementation has a class of its own.
    TOtherMarker other;
    // ATL's default traits are those of a child window, which needs a parent. With none given, the
    // style has to be WS_POPUP.
    ASSERT_NE(other.Create(nullptr, nullptr, nullptr, WS_POPUP), nullptr);
    EXPECT_NE(ClassOf(other), ClassOf(first));
    EXPECT_EQ(other.SendMessage(kPing, 1), 2);
    first.DestroyWindow();
    second.DestroyWindow();
    other.DestroyWindow();
}

TEST_F(WindowImplTest, TheFinalMessageComesLastWithoutTheHandleAndMayDeleteTheObject)
{
    bool deleted = false;
    // On the heap, because the object deletes itself at the end of its second window.
    auto* marker = new TMarker;
    marker->deleted = &deleted;
    HWND window = marker->Create(nullptr);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(marker->DestroyWindow());
    // The handle is already cleared from the object, so OnFinalMessage gets it as its argument,
    // and that is the value in finals.
    EXPECT_EQ(marker->m_hWnd, nullptr);
    EXPECT_EQ(marker->finals, (std::vector<HWND>{window}));
    EXPECT_EQ(marker->seen.back(), WM_DESTROY);

    // The object can make its next window and, this time, go with it.
    window = marker->Create(nullptr);
    ASSERT_NE(window, nullptr);
    marker->deleteAtEnd = true;
    // Destroyed through the local handle, as the object is deleted during the call. From here on
    // marker must not be used; the flag on the stack tells what became of it.
    EXPECT_TRUE(DestroyWindow(window));
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(IsWindow(window));
}

TEST_F(WindowImplTest, ASecondWindowForOneObjectIsRefused)
{
    TMarker marker;
    HWND window = marker.Create(nullptr);
    ASSERT_NE(window, nullptr);
    // Cleared so that the code read below can only come from the second Create.
    SetLastError(0);
    EXPECT_EQ(marker.Create(nullptr), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    EXPECT_EQ(marker.m_hWnd, window) << "the first window stays the object's";
    marker.DestroyWindow();
}

TEST_F(WindowImplTest, AWindowOutlivingItsObjectAnswersAsTheDefaultProcedure)
{
    auto* marker = new TMarker;
    HWND window = marker->Create(nullptr);
    ASSERT_NE(window, nullptr);
    delete marker;
    EXPECT_TRUE(IsWindow(window));
    // The map answered 7 to this message while the object lived. Now 0 comes from the default
    // procedure, with no call into the deleted object.
    EXPECT_EQ(SendMessageW(window, kPassOn, 0, 0), 0);
    EXPECT_TRUE(SetWindowTextW(window, u"kept"));
    WCHAR text[8] = {};
    // The length leaves out the terminator: "kept" gives 4.
    EXPECT_EQ(GetWindowTextW(window, text, 8), 4);
    EXPECT_TRUE(DestroyWindow(window));
}

} // namespace
