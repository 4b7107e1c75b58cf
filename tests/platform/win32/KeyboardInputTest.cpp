// The keyboard: typed text reaches the focus window as key down, character and key up, in the
// order of the loop; a filter may keep a key from the window and with it its character.
#include "MessageRecorder.h"

#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace {

using MessageRecorder::Log;

// Two visible windows without parents, the first of them with the focus, so a test can tell where
// a key went. Keyboard state is shared by the process and is reset on both sides of each test.
class KeyboardInputTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        PlatformKeyboard::Reset();
        window = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        other = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        SetFocus(window);
        // Creating and focusing the windows may already have logged messages; clearing last leaves
        // only those of the test.
        Log().clear();
    }
    void TearDown() override
    {
        PlatformKeyboard::Reset();
        Fixture::TearDown();
    }

    // The keyboard messages, as (window, message, wParam).
    static std::vector<std::tuple<HWND, UINT, WPARAM>> Keys()
    {
        std::vector<std::tuple<HWND, UINT, WPARAM>> keys;
        for (const auto& received : Log()) {
            // Drops everything else, such as the messages of a focus change in the middle of a
            // test.
            if (received.message == WM_KEYDOWN || received.message == WM_CHAR || received.message == WM_KEYUP)
                keys.emplace_back(received.window, received.message, received.wParam);
        }
        return keys;
    }

    HWND window = nullptr;
    HWND other = nullptr;
};

TEST_F(KeyboardInputTest, TypedTextArrivesAsKeysAndCharactersAtTheFocusWindowThroughTheLoop)
{
    PlatformKeyboard::Type(u"aB.µ");
    EXPECT_TRUE(Keys().empty()) << "input waits for the loop";
    EventQueue::RunDue();
    // Key messages carry the virtual key, which is 'A' even for a typed a; the case appears only
    // in the character. B is wrapped in Shift down and up. The µ travels as VK_PACKET.
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
        {window, WM_KEYDOWN, 'A'},      {window, WM_CHAR, u'a'},           {window, WM_KEYUP, 'A'},
        {window, WM_KEYDOWN, VK_SHIFT}, {window, WM_KEYDOWN, 'B'},         {window, WM_CHAR, u'B'},
        {window, WM_KEYUP, 'B'},        {window, WM_KEYUP, VK_SHIFT},      {window, WM_KEYDOWN, VK_OEM_PERIOD},
        {window, WM_CHAR, u'.'},        {window, WM_KEYUP, VK_OEM_PERIOD}, {window, WM_KEYDOWN, VK_PACKET},
        {window, WM_CHAR, u'µ'},        {window, WM_KEYUP, VK_PACKET},
    };
    EXPECT_EQ(Keys(), expected);
}

TEST_F(KeyboardInputTest, KeysGoWhereTheFocusIsWhenTheyAreTakenFromTheQueueAndNowhereWithoutOne)
{
    PlatformKeyboard::Stroke('1');
    // The focus change waits in the same queue as the strokes, so it takes effect between them: 1
    // goes to the first window and 2 to the second, although both were queued while the first had
    // the focus.
    EventQueue::Post([this] { SetFocus(other); });
    PlatformKeyboard::Stroke('2');
    EventQueue::Post([] { SetFocus(nullptr); });
    PlatformKeyboard::Press(VK_SHIFT);
    EventQueue::RunDue();
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
        {window, WM_KEYDOWN, '1'}, {window, WM_CHAR, u'1'}, {window, WM_KEYUP, '1'},
        {other, WM_KEYDOWN, '2'},  {other, WM_CHAR, u'2'},  {other, WM_KEYUP, '2'},
    };
    EXPECT_EQ(Keys(), expected);
    // The top bit means down, which makes the SHORT negative.
    EXPECT_LT(GetKeyState(VK_SHIFT), 0) << "the key is down although nobody heard it";
}

TEST_F(KeyboardInputTest, GetKeyStateTellsWhatWasDeliveredAndTheAsyncStateWhatWasPressed)
{
    SHORT duringChar = 0;
    // Samples the state while the character is being handled, when Control has been delivered but
    // its release has not.
    MessageRecorder::CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_CHAR)
            duringChar = GetKeyState(VK_CONTROL);
        return false;
    };
    PlatformKeyboard::Press(VK_CONTROL);
    // The asynchronous state changes at the press itself, the other only when the loop delivers
    // the key.
    EXPECT_LT(GetAsyncKeyState(VK_CONTROL), 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0) << "not delivered yet";
    PlatformKeyboard::Stroke('A');
    PlatformKeyboard::Release(VK_CONTROL);
    EventQueue::RunDue();
    EXPECT_LT(duringChar, 0);
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x8000, 0);
    // The low bit flips with each press, so a single press leaves it at 1 after the release.
    EXPECT_EQ(GetKeyState(VK_CONTROL) & 0x01, 1) << "toggled by the press";
    const auto keys = Keys();
    // A is the first letter, so with Control held it produces 1 in place of a letter.
    EXPECT_NE(std::find(keys.begin(), keys.end(), std::tuple<HWND, UINT, WPARAM>{window, WM_CHAR, 1}), keys.end())
        << "Control and A make the control character 1";
}

// Returning true keeps the message from the window. Only key downs of letters match, and the
// virtual key is a capital even for a typed x.
bool KeepLettersFromWindows(MSG& message)
{
    return message.message == WM_KEYDOWN && message.wParam >= 'A' && message.wParam <= 'Z';
}

TEST_F(KeyboardInputTest, AKeyDownThatTheFilterKeepsMakesNoCharacter)
{
    PlatformKeyboard::SetFilter(KeepLettersFromWindows);
    PlatformKeyboard::Type(u"x1");
    EventQueue::RunDue();
    // The kept key down takes its character with it, but the key up of X still arrives because the
    // filter lets it through. The 1 is no letter and comes whole.
    const std::vector<std::tuple<HWND, UINT, WPARAM>> expected = {
        {window, WM_KEYUP, 'X'},
        {window, WM_KEYDOWN, '1'},
        {window, WM_CHAR, u'1'},
        {window, WM_KEYUP, '1'},
    };
    EXPECT_EQ(Keys(), expected);
}

} // namespace
