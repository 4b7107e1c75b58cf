/*
 * Drives the window layer through Win32 calls and checks which messages a window procedure
 * receives, in what order and with what effect. A test makes windows with the fixture's Make,
 * installs a lambda through CurrentHandler, acts, and compares what Log holds. A handler that
 * returns true has answered the message with its LRESULT reference; one that returns false leaves
 * it to the default handling. Log and handler are shared by all windows of a test, so the log is
 * cleared once setup has filled it with creation messages. Posted messages wait until
 * EventQueue::RunDue is called, while sent ones arrive within the call.
 */
#include "MessageRecorder.h"
#include "platform/win32/TestRect.h"

#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using MessageRecorder::CurrentHandler;
using MessageRecorder::Log;
using MessageRecorder::MessagesOf;

class WindowMessageTest : public MessageRecorder::Fixture {};

TEST_F(WindowMessageTest, CreationSendsNcCreateThenCreateWithTheCreateStruct)
{
    // The address of this variable is what travels through creation; the value 42 is not compared.
    int token = 42;
    std::vector<LPVOID> params;
    CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        if (message == WM_NCCREATE || message == WM_CREATE) {
            // The cast holds for these two messages alone. WM_NCCALCSIZE arrives between them with
            // another kind of lParam, so the message check has to come first.
            const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
            params.push_back(create->lpCreateParams);
            EXPECT_EQ(create->cx, 100);
            EXPECT_TRUE(IsWindow(window)); // usable already, e.g. to keep a pointer in its user data
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        return false;
    };
    // Creation sends its messages before it returns, so params and the log are complete on the
    // next line.
    HWND frame = Make(nullptr, 0, 0, &token);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(MessagesOf(frame), (std::vector<UINT>{WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE}));
    EXPECT_EQ(params, (std::vector<LPVOID>{&token, &token}));
    EXPECT_EQ(GetWindowLongPtrW(frame, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&token));
    EXPECT_EQ(GetWindowLongPtrW(frame, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&MessageRecorder::Procedure));

    // For a child window the menu argument is its id.
    HWND child = Make(frame, 1007);
    EXPECT_EQ(GetDlgCtrlID(child), 1007);
    EXPECT_EQ(GetWindowLongPtrW(child, GWLP_ID), 1007);
    // The frame is a top-level window made with id 0, in contrast to the child's 1007.
    EXPECT_EQ(GetDlgCtrlID(frame), 0);
}

// Refusing at WM_NCCREATE ends the window before it was created, so WM_NCDESTROY alone follows.
// Refusing at WM_CREATE comes later and brings WM_DESTROY as well.
TEST_F(WindowMessageTest, AProcedureCanRefuseTheCreation)
{
    struct Case {
        UINT refused;
        LRESULT answer;
        std::vector<UINT> seen;
    };
    const Case cases[] = {
        {WM_NCCREATE, FALSE, {WM_NCCREATE, WM_NCDESTROY}},
        {WM_CREATE, -1, {WM_NCCREATE, WM_NCCALCSIZE, WM_CREATE, WM_DESTROY, WM_NCDESTROY}},
    };
    for (const Case& refusal : cases) {
        Log().clear();
        CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
            // Set for every message, but it counts just where the handler returns true; the
            // messages before the refused one keep their default answer.
            answer = refusal.answer;
            return message == refusal.refused;
        };
        EXPECT_EQ(Make(), nullptr);
        ASSERT_FALSE(Log().empty());
        // Make returned null, so the handle of the refused window can be had from the log alone.
        // The check for an empty log above keeps front() valid.
        EXPECT_EQ(MessagesOf(Log().front().window), refusal.seen);
        EXPECT_FALSE(IsWindow(Log().front().window));
        EXPECT_EQ(PlatformWindows::WindowCount(), 0u);
    }
}

TEST_F(WindowMessageTest, AnUnregisteredClassMakesAWindowThatAnswersNothing)
{
    HWND plain = CreateWindowExW(0, u"NobodysClass", u"Plain", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    // The window has the title "Plain", yet the message is answered with 0 because no procedure is
    // there to handle it. The text functions below still work.
    EXPECT_EQ(SendMessageW(plain, WM_GETTEXTLENGTH, 0, 0), 0);
    EXPECT_TRUE(SetWindowTextW(plain, u"Still kept"));
    WCHAR text[16];
    // The count leaves out the terminator: "Still kept" has 10 characters.
    EXPECT_EQ(GetWindowTextW(plain, text, 16), 10);
    // A handle that names no window gives 0 as well, so the last error is what tells this case
    // from an unanswered message.
    EXPECT_EQ(SendMessageW(reinterpret_cast<HWND>(0x12345), WM_NULL, 0, 0), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
}

TEST_F(WindowMessageTest, TextGoesThroughTheProcedureAndDefWindowProcKeepsIt)
{
    HWND frame =
        CreateWindowExW(0, MessageRecorder::kClass, u"Schedule", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
    EXPECT_TRUE(SetWindowTextW(frame, u"Running"));
    EXPECT_EQ(GetWindowTextLengthW(frame), 7);
    // Room for four characters and the terminator: "Running" is cut to "Runn" and the call returns
    // 4.
    WCHAR text[5];
    EXPECT_EQ(GetWindowTextW(frame, text, 5), 4);
    EXPECT_EQ(std::u16string(text), u"Runn");
    // One WM_SETTEXT, from SetWindowTextW: the title given at creation is not sent as a message.
    EXPECT_EQ(MessagesOf(frame, {WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH}),
              (std::vector<UINT>{WM_SETTEXT, WM_GETTEXTLENGTH, WM_GETTEXT}));

    // A procedure that keeps the text to itself answers for it.
    CurrentHandler() = [](HWND, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        // The FALSE becomes the result of SetWindowTextW. Other messages still get their default
        // answer, as the handler returns true for WM_SETTEXT alone.
        answer = FALSE;
        return message == WM_SETTEXT;
    };
    EXPECT_FALSE(SetWindowTextW(frame, u"Ignored"));
    EXPECT_EQ(GetWindowTextLengthW(frame), 7);
}

// Answers WM_USER with 7 and hands the rest to the procedure kept in the window's user data, with
// lParam raised by one as a trace of the detour. The user data must hold that procedure before the
// first message arrives, and a message whose lParam is a pointer would reach it altered.
LRESULT CALLBACK Subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    auto previous = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == WM_USER)
        return 7;
    return CallWindowProcW(previous, window, message, wParam, lParam + 1);
}

TEST_F(WindowMessageTest, ASubclassSeesMessagesFirstAndPassesTheRestOn)
{
    HWND frame = Make();
    // The call returns the procedure it replaces. That value goes into the user data next, where
    // Subclass looks for it, before anything is sent to the window.
    const LONG_PTR original = SetWindowLongPtrW(frame, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Subclass));
    EXPECT_EQ(original, reinterpret_cast<LONG_PTR>(&MessageRecorder::Procedure));
    SetWindowLongPtrW(frame, GWLP_USERDATA, original);
    Log().clear();
    EXPECT_EQ(SendMessageW(frame, WM_USER, 0, 0), 7);
    SendMessageW(frame, WM_USER + 1, 0, 10);
    // WM_USER ended in Subclass and never reached the recorder. WM_USER + 1 did, with lParam 10 +
    // 1 = 11.
    ASSERT_EQ(Log().size(), 1u);
    EXPECT_EQ(Log()[0].message, WM_USER + 1);
    EXPECT_EQ(Log()[0].lParam, 11);
}

TEST_F(WindowMessageTest, SentMessagesRunAtOncePostedOnesInOrderWhenTheQueueRuns)
{
    HWND frame = Make();
    HWND other = Make();
    Log().clear();
    EXPECT_TRUE(PostMessageW(frame, WM_USER + 1, 0, 0));
    EXPECT_TRUE(PostMessageW(other, WM_USER + 2, 0, 0));
    SendMessageW(frame, WM_USER + 3, 0, 0);
    EXPECT_TRUE(PostMessageW(frame, WM_USER + 4, 0, 0));
    // Just the sent message has run; the three posted ones are still waiting.
    ASSERT_EQ(Log().size(), 1u);

    // A message posted while the queue runs comes after those already waiting.
    CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        // Messages 2 and 4 are waiting at this moment, so 5 lands behind them.
        if (message == WM_USER + 1)
            PostMessageW(window, WM_USER + 5, 0, 0);
        return false;
    };
    // The run goes on until nothing is due: 1, 2 and 4 were waiting and 5 joined them, which makes
    // four. Message 3 was sent directly and is not counted.
    EXPECT_EQ(EventQueue::RunDue(), 4u);
    std::vector<UINT> order;
    for (const auto& received : Log())
        order.push_back(received.message - WM_USER);
    EXPECT_EQ(order, (std::vector<UINT>{3, 1, 2, 4, 5}));
}

TEST_F(WindowMessageTest, AMessagePostedToAWindowDestroyedMeanwhileIsDropped)
{
    HWND frame = Make();
    EXPECT_TRUE(PostMessageW(frame, WM_USER, 0, 0));
    DestroyWindow(frame);
    HWND successor = Make(); // may take the freed slot, never the handle
    // Removes the messages of the frame's end and of the successor's creation, so an entry found
    // later could come from the queue alone.
    Log().clear();
    EventQueue::RunDue();
    EXPECT_TRUE(Log().empty());
    // The earlier post succeeded and was dropped later without a word; a post to a handle already
    // dead fails at once.
    EXPECT_FALSE(PostMessageW(frame, WM_USER, 0, 0));
    EXPECT_EQ(GetLastError(), ERROR_INVALID_WINDOW_HANDLE);
    EXPECT_TRUE(IsWindow(successor));
}

TEST_F(WindowMessageTest, DestroyingSendsDestroyParentFirstAndNcDestroyChildrenFirst)
{
    HWND frame = Make();
    HWND pane = Make(frame, 1);
    HWND button = Make(pane, 2);
    HWND label = Make(frame, 3);
    // The frame is the popup's owner here, not its parent, because the style is WS_POPUP without
    // WS_CHILD.
    HWND popup =
        CreateWindowExW(0, MessageRecorder::kClass, u"", WS_POPUP, 0, 0, 1, 1, frame, nullptr, nullptr, nullptr);
    std::vector<bool> childAliveAtDestroy;
    CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        // Looks at the tree from inside the frame's WM_DESTROY, when a parent may still need its
        // children.
        if (window == frame && message == WM_DESTROY)
            childAliveAtDestroy.push_back(IsWindow(button) && GetDlgItem(frame, 1) == pane);
        return false;
    };
    Log().clear();
    ASSERT_TRUE(DestroyWindow(frame));
    std::vector<std::pair<HWND, UINT>> order;
    for (const auto& received : Log())
        order.emplace_back(received.window, received.message);
    // Two passes over the tree: WM_DESTROY runs from the frame down, WM_NCDESTROY from the
    // innermost child up. The popup has received both before the frame hears of anything.
    const std::vector<std::pair<HWND, UINT>> expected = {
        {popup, WM_DESTROY},    {popup, WM_NCDESTROY}, // owned windows go first
        {frame, WM_DESTROY},    {pane, WM_DESTROY},    {button, WM_DESTROY},  {label, WM_DESTROY},
        {button, WM_NCDESTROY}, {pane, WM_NCDESTROY},  {label, WM_NCDESTROY}, {frame, WM_NCDESTROY},
    };
    EXPECT_EQ(order, expected);
    EXPECT_EQ(childAliveAtDestroy, (std::vector<bool>{true}));
    EXPECT_EQ(PlatformWindows::WindowCount(), 0u);
}

TEST_F(WindowMessageTest, DestroyingAWindowInsideItsOwnHandlerWaitsUntilTheHandlerReturns)
{
    HWND frame = Make();
    HWND button = Make(frame, 1);
    std::vector<bool> aliveAfterDestroy;
    CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT& answer) {
        if (message == WM_COMMAND) {
            EXPECT_TRUE(DestroyWindow(frame));
            // DestroyWindow has reported success, yet both windows still exist while this handler
            // runs.
            aliveAfterDestroy.push_back(IsWindow(frame) && IsWindow(button));
            answer = 0;
            return true;
        }
        if (window == button && message == WM_USER) {
            // The button is handling a message while its parent is told to go.
            SendMessageW(frame, WM_COMMAND, 1, reinterpret_cast<LPARAM>(button));
            // The frame's handler has returned, but the button's is still running, and that keeps
            // the parent alive as well.
            aliveAfterDestroy.push_back(IsWindow(frame) && IsWindow(button));
            answer = 0;
            return true;
        }
        return false;
    };
    Log().clear();
    SendMessageW(button, WM_USER, 0, 0);
    EXPECT_EQ(aliveAfterDestroy, (std::vector<bool>{true, true}));
    // The outermost handler is done, so the postponed destruction has taken place by the time
    // SendMessageW returns.
    EXPECT_FALSE(IsWindow(frame));
    EXPECT_FALSE(IsWindow(button));
    EXPECT_EQ(MessagesOf(frame, {WM_DESTROY, WM_NCDESTROY}), (std::vector<UINT>{WM_DESTROY, WM_NCDESTROY}));

    // WM_CLOSE through DefWindowProcW destroys the window, too.
    HWND dialog = Make();
    SendMessageW(dialog, WM_CLOSE, 0, 0);
    EXPECT_FALSE(IsWindow(dialog));
}

TEST_F(WindowMessageTest, EnablingFocusAndInvalidationTellTheWindow)
{
    HWND frame = Make();
    HWND first = Make(frame, 1);
    HWND second = Make(frame, 2);
    EXPECT_EQ(GetWindow(frame, GW_CHILD), first);
    EXPECT_EQ(GetWindow(first, GW_HWNDNEXT), second);
    EXPECT_EQ(GetWindow(second, GW_HWNDNEXT), nullptr);
    Log().clear();

    // EnableWindow returns whether the window was disabled before the call, not whether the call
    // worked.
    EXPECT_FALSE(EnableWindow(first, FALSE)); // was enabled
    EXPECT_TRUE(EnableWindow(first, FALSE));  // no change, no message
    EXPECT_FALSE(IsWindowEnabled(first));
    EXPECT_TRUE(EnableWindow(first, TRUE));
    // Three calls but two messages, as the second changed nothing.
    EXPECT_EQ(MessagesOf(first), (std::vector<UINT>{WM_ENABLE, WM_ENABLE}));
    EXPECT_EQ(Log()[0].wParam, static_cast<WPARAM>(FALSE));

    // SetFocus returns the window that had the focus until now, null if there was none.
    EXPECT_EQ(SetFocus(first), nullptr);
    EXPECT_EQ(SetFocus(second), first);
    EXPECT_EQ(GetFocus(), second);
    EXPECT_EQ(MessagesOf(first, {WM_SETFOCUS, WM_KILLFOCUS}), (std::vector<UINT>{WM_SETFOCUS, WM_KILLFOCUS}));
    // The focus does not move on to the sibling or the parent when its holder is destroyed.
    DestroyWindow(second);
    EXPECT_EQ(GetFocus(), nullptr);

    // Counts the calls of InvalidateRect with or without erasing; UpdateWindow does not set the
    // count back.
    EXPECT_EQ(PlatformWindows::InvalidationCount(first), 0u);
    EXPECT_TRUE(InvalidateRect(first, nullptr, TRUE));
    EXPECT_TRUE(InvalidateRect(first, nullptr, FALSE));
    EXPECT_TRUE(UpdateWindow(first));
    EXPECT_EQ(PlatformWindows::InvalidationCount(first), 2u);
}

} // namespace

namespace {

TEST_F(WindowMessageTest, AWindowHearsOfEachChangeOfItsPlaceSizeOrVisibilityOnce)
{
    HWND frame = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
    std::vector<WINDOWPOS> told;
    CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
        // Copied, because the structure is read after the handler has returned.
        if (message == WM_WINDOWPOSCHANGED)
            told.push_back(*reinterpret_cast<const WINDOWPOS*>(lParam));
        return false;
    };
    struct Case {
        const char* what;
        std::function<void()> change;
        bool tells;
        UINT flags; // when it tells
    };
    // The cases build on each other and must keep their order: the second is silent because the
    // first already moved the frame to 10, 20, and maximising shows the frame again because it was
    // hidden just before.
    const Case cases[] = {
        {"moved", [&] { SetWindowPos(frame, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, true,
         SWP_NOSIZE | SWP_NOZORDER},
        {"moved to where it is", [&] { SetWindowPos(frame, nullptr, 10, 20, 0, 0, SWP_NOSIZE | SWP_NOZORDER); }, false,
         0},
        {"sized", [&] { SetWindowPos(frame, nullptr, 0, 0, 50, 60, SWP_NOMOVE | SWP_NOZORDER); }, true,
         SWP_NOMOVE | SWP_NOZORDER},
        {"raised", [&] { SetWindowPos(frame, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }, true,
         SWP_NOMOVE | SWP_NOSIZE},
        {"hidden", [&] { ShowWindow(frame, SW_HIDE); }, true, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_HIDEWINDOW},
        {"maximised", [&] { ShowWindow(frame, SW_SHOWMAXIMIZED); }, true, SWP_NOZORDER | SWP_SHOWWINDOW},
    };
    for (const Case& c : cases) {
        told.clear();
        c.change();
        // Has to stop the test on a mismatch, since told[0] is read next.
        ASSERT_EQ(told.size(), c.tells ? 1u : 0u) << c.what;
        if (c.tells) {
            EXPECT_EQ(told[0].hwnd, frame) << c.what;
            EXPECT_EQ(told[0].flags, c.flags) << c.what;
        }
    }
    RECT rect{};
    GetWindowRect(frame, &rect);
    // The entry is still that of the last case, so that case must be one that tells. Its position
    // plus its size has to give the rectangle of the window.
    EXPECT_EQ((RECT{told[0].x, told[0].y, told[0].x + told[0].cx, told[0].y + told[0].cy}), rect);
}

TEST_F(WindowMessageTest, TheSystemCommandsOfTheWindowMenuMinimiseMaximiseRestoreAndClose)
{
    HWND frame = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
    SendMessageW(frame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
    EXPECT_TRUE(IsIconic(frame));
    SendMessageW(frame, WM_SYSCOMMAND, SC_MAXIMIZE | 2, 0); // the low bits are the system's own
    EXPECT_TRUE(IsZoomed(frame));
    SendMessageW(frame, WM_SYSCOMMAND, SC_RESTORE, 0);
    EXPECT_FALSE(IsZoomed(frame) || IsIconic(frame));
    // SC_CLOSE becomes WM_CLOSE, whose default handling destroys the window. The handle then
    // serves just as a key into the log.
    SendMessageW(frame, WM_SYSCOMMAND, SC_CLOSE, 0);
    EXPECT_EQ(MessagesOf(frame, {WM_CLOSE, WM_DESTROY}), (std::vector<UINT>{WM_CLOSE, WM_DESTROY}));
    EXPECT_FALSE(IsWindow(frame));
}

} // namespace
