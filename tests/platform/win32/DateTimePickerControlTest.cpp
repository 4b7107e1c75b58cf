// The date-time picker as the settings dialog uses its window pickers: a time format set from
// the locale, times set and read back, its text read, and the user's steps by keys, typing,
// the mouse and its up-down, each told to the parent while the parent may read the new time.
#include "MessageRecorder.h"

#include "platform/win32/DateTimePicker.h"
#include "platform/win32/Dialog.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Library.h"
#include "platform/win32/Locale.h"
#include "platform/win32/Resource.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"
#include "support/TestDayAt.h"
#include "support/WindowPicture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using PlatformMouse::Button;

class DateTimePickerControlTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        parent = Make(nullptr, 0, WS_POPUP | WS_VISIBLE);
        SetWindowPos(parent, nullptr, 100, 100, 300, 100, SWP_NOZORDER);
        // The parent reads the picker's time back while it is told of the change, as the
        // settings dialog's handler does.
        MessageRecorder::CurrentHandler() = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT&) {
            if (window != parent || message != WM_NOTIFY)
                return false;
            const auto* change = reinterpret_cast<const NMDATETIMECHANGE*>(lParam);
            if (change->nmhdr.code != DTN_DATETIMECHANGE)
                return false;
            SYSTEMTIME readBack{};
            SendMessageW(change->nmhdr.hwndFrom, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&readBack));
            EXPECT_EQ(readBack.wHour, change->st.wHour);
            EXPECT_EQ(readBack.wMinute, change->st.wMinute);
            EXPECT_EQ(change->dwFlags, static_cast<DWORD>(GDT_VALID));
            EXPECT_EQ(change->nmhdr.idFrom, 1139u);
            told.push_back(Text(change->nmhdr.hwndFrom));
            return true;
        };
    }
    void TearDown() override
    {
        PlatformMouse::Reset();
        ResetUserLocaleProfile();
        Fixture::TearDown();
    }

    HWND Picker(DWORD style = DTS_TIMEFORMAT, LPCWSTR format = u"HH:mm")
    {
        HWND picker =
            CreateWindowExW(0, DATETIMEPICK_CLASSW, u"", WS_CHILD | WS_VISIBLE | WS_TABSTOP | style, 10, 10, 90, 20,
                            parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(1139)), nullptr, nullptr);
        EXPECT_NE(picker, nullptr);
        if (format != nullptr) {
            EXPECT_TRUE(SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(format)));
        }
        return picker;
    }
    static std::u16string Text(HWND window)
    {
        WCHAR text[64] = {};
        GetWindowTextW(window, text, 64);
        return text;
    }
    static bool Set(HWND picker, SYSTEMTIME time, WPARAM flag = GDT_VALID)
    {
        return SendMessageW(picker, DTM_SETSYSTEMTIME, flag, reinterpret_cast<LPARAM>(&time)) != FALSE;
    }
    static SYSTEMTIME Get(HWND picker)
    {
        SYSTEMTIME time{};
        EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&time)), GDT_VALID);
        return time;
    }
    static void Keys(HWND picker, std::initializer_list<WPARAM> keys)
    {
        for (WPARAM key : keys)
            SendMessageW(picker, WM_KEYDOWN, key, 0);
    }
    static void Type(HWND picker, const char16_t* text)
    {
        for (; *text != 0; ++text)
            SendMessageW(picker, WM_CHAR, *text, 0);
    }
    static void Click(POINT screen)
    {
        PlatformMouse::MoveTo(screen);
        PlatformMouse::Press(Button::Left);
        PlatformMouse::Release(Button::Left);
        EventQueue::RunDue();
    }

    HWND parent = nullptr;
    std::vector<std::u16string> told;
};

TEST_F(DateTimePickerControlTest, ItStartsAtTheLocalTimeInTheLocalesFormatForItsStyle)
{
    PlatformClock::SetOffset(3600); // 09:00 local
    struct Case {
        DWORD style;
        const char16_t* shown;
    };
    const Case cases[] = {
        {DTS_TIMEFORMAT, u"9:00:00 AM"},
        {DTS_SHORTDATEFORMAT, u"3/1/2026"},
        {DTS_LONGDATEFORMAT, u"Sunday, March 1, 2026"},
        {DTS_SHORTDATECENTURYFORMAT, u"3/1/2026"},
    };
    for (const Case& c : cases) {
        HWND picker = Picker(c.style, nullptr);
        EXPECT_EQ(Text(picker), c.shown);
        DestroyWindow(picker);
    }
    HWND picker = Picker(DTS_TIMEFORMAT, nullptr);
    const SYSTEMTIME now = Get(picker);
    EXPECT_EQ(now.wHour, 9);
    EXPECT_EQ(now.wDayOfWeek, 0);

    UserLocaleProfile german;
    german.timeFormat = u"HH:mm:ss";
    german.shortDate = u"dd.MM.yy";
    SetUserLocaleProfile(german);
    SendMessageW(picker, DTM_SETFORMATW, 0, 0); // back to the style's own, as the locale now has it
    EXPECT_EQ(Text(picker), u"09:00:00");
    HWND datePicker = Picker(DTS_SHORTDATECENTURYFORMAT, nullptr);
    EXPECT_EQ(Text(datePicker), u"01.03.2026");
    EXPECT_TRUE(told.empty());
}

// The formats the settings dialog builds for a 24-hour and a 12-hour locale.
TEST_F(DateTimePickerControlTest, ATimeSetIsShownInTheFormatAndReadBack)
{
    HWND picker = Picker();
    struct Case {
        const char16_t* format;
        SYSTEMTIME time;
        const char16_t* shown;
    };
    const Case cases[] = {
        {u"HH:mm", TestDayAt(9, 30), u"09:30"},
        {u"hh:mm tt", TestDayAt(9, 30), u"09:30 AM"},
        {u"hh:mm tt", TestDayAt(22, 5), u"10:05 PM"},
        {u"HH.mm", TestDayAt(0, 0), u"00.00"},
    };
    for (const Case& c : cases) {
        SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(c.format));
        EXPECT_TRUE(Set(picker, c.time));
        EXPECT_EQ(Text(picker), c.shown);
        EXPECT_EQ(GetWindowTextLengthW(picker), static_cast<int>(std::u16string(c.shown).size()));
        const SYSTEMTIME back = Get(picker);
        EXPECT_EQ(back.wHour, c.time.wHour);
        EXPECT_EQ(back.wMinute, c.time.wMinute);
        EXPECT_EQ(back.wDayOfWeek, 0); // filled in
    }

    // Refused, keeping the time: no such time, no time at all, and "none" without DTS_SHOWNONE.
    SYSTEMTIME noSuchDay = TestDayAt(12, 0);
    noSuchDay.wMonth = 2;
    noSuchDay.wDay = 29;
    SYSTEMTIME tooEarly = TestDayAt(12, 0);
    tooEarly.wYear = 1601;
    for (const SYSTEMTIME& refused : {noSuchDay, tooEarly, TestDayAt(24, 0), TestDayAt(12, 60), TestDayAt(12, 0, 60)})
        EXPECT_FALSE(Set(picker, refused));
    EXPECT_FALSE(Set(picker, TestDayAt(12, 0), GDT_NONE));
    EXPECT_FALSE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, 0));
    EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, 0), GDT_ERROR);
    EXPECT_FALSE(SetWindowTextW(picker, u"12:00")); // the text is the time's
    EXPECT_EQ(Text(picker), u"00.00");
    EXPECT_TRUE(told.empty()); // messages tell nobody
}

TEST_F(DateTimePickerControlTest, KeysSelectAFieldAndStepItOnItsOwn)
{
    HWND picker = Picker(DTS_TIMEFORMAT, u"hh:mm tt");
    Set(picker, TestDayAt(11, 58));
    SetFocus(picker); // the hours are selected
    Keys(picker, {VK_UP});
    EXPECT_EQ(Text(picker), u"12:58 PM");
    Keys(picker, {VK_RIGHT, VK_UP, VK_UP});
    EXPECT_EQ(Text(picker), u"12:00 PM");        // past 59 without touching the hour
    Keys(picker, {VK_RIGHT, VK_RIGHT, VK_DOWN}); // stays on the last field
    EXPECT_EQ(Text(picker), u"12:00 AM");
    Keys(picker, {VK_LEFT, VK_END});
    EXPECT_EQ(Text(picker), u"12:59 AM");
    Keys(picker, {VK_HOME, VK_HOME});                      // already there: nothing to tell
    EXPECT_EQ(SendMessageW(picker, 0x0087, 0, 0), 0x0081); // WM_GETDLGCODE: the arrows and characters are its
    EXPECT_EQ(told, (std::vector<std::u16string>{u"12:58 PM", u"12:59 PM", u"12:00 PM", u"12:00 AM", u"12:59 AM",
                                                 u"12:00 AM"}));
}

TEST_F(DateTimePickerControlTest, DigitsTypedFillTheSelectedFieldAndMoveOn)
{
    HWND picker = Picker();
    Set(picker, TestDayAt(9, 30));
    SetFocus(picker);
    Type(picker, u"1");
    EXPECT_EQ(Text(picker), u"01:30"); // a ten's digit may follow
    Type(picker, u"7");
    EXPECT_EQ(Text(picker), u"17:30");
    Type(picker, u"45"); // the minutes now
    EXPECT_EQ(Text(picker), u"17:45");
    Type(picker, u"x"); // not taken
    EXPECT_EQ(Text(picker), u"17:45");
    Keys(picker, {VK_LEFT});
    Type(picker, u"8"); // 8x would be too many hours: done at once
    Type(picker, u"2");
    EXPECT_EQ(Text(picker), u"08:02");
    EXPECT_EQ(told, (std::vector<std::u16string>{u"01:30", u"17:30", u"17:04", u"17:45", u"08:45", u"08:02"}));
}

TEST_F(DateTimePickerControlTest, ClicksSelectAFieldAndItsUpDownStepsIt)
{
    HWND other =
        CreateWindowExW(0, WC_BUTTONW, u"", WS_CHILD | WS_VISIBLE, 150, 10, 40, 20, parent, nullptr, nullptr, nullptr);
    HWND picker = Picker(); // at (110, 110) on the screen, 90 x 20
    Set(picker, TestDayAt(9, 30));
    HWND upDown = GetWindow(picker, GW_CHILD);
    ASSERT_NE(upDown, nullptr);
    WCHAR name[32] = {};
    GetClassNameW(upDown, name, 32);
    EXPECT_EQ(std::u16string(name), UPDOWN_CLASSW);
    RECT arrows{};
    GetWindowRect(upDown, &arrows);
    EXPECT_EQ(arrows.right, 110 + 90 - 2); // inside the edge at the right
    EXPECT_EQ(arrows.bottom - arrows.top, 16);

    SetFocus(other);
    Click({arrows.left + 4, arrows.top + 3}); // up: the hours, and the picker has the focus
    EXPECT_EQ(GetFocus(), picker);
    EXPECT_EQ(Text(picker), u"10:30");
    Click({175, 120}); // right of the text: the nearest field, the minutes
    Click({arrows.left + 4, arrows.bottom - 3});
    EXPECT_EQ(Text(picker), u"10:29");
    EXPECT_EQ(SendMessageW(upDown, UDM_GETPOS32, 0, 0), 0); // the up-down itself stays

    SetWindowPos(picker, nullptr, 0, 0, 120, 24, SWP_NOMOVE | SWP_NOZORDER);
    GetWindowRect(upDown, &arrows);
    EXPECT_EQ(arrows.right, 110 + 120 - 2);
    EXPECT_EQ(arrows.bottom - arrows.top, 20);
    EnableWindow(picker, FALSE);
    EXPECT_FALSE(IsWindowEnabled(upDown));
    EXPECT_EQ(told, (std::vector<std::u16string>{u"10:30", u"10:29"}));

    HWND datePicker = Picker(DTS_SHORTDATEFORMAT, nullptr);
    EXPECT_EQ(GetWindow(datePicker, GW_CHILD), nullptr); // no up-down without DTS_UPDOWN
}

// The classic look: sunken pickers with the selected field highlighted while focused, grey
// when disabled, the date picker's drop-down button; the days up-down beside its buddy with
// its lower arrow held down.
TEST_F(DateTimePickerControlTest, ADialogOfPickersLooksClassic)
{
    HWND dialog = CreateDialogParamW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(710), nullptr, nullptr, 0);
    ASSERT_NE(dialog, nullptr);
    HWND from = GetDlgItem(dialog, 1139);
    HWND to = GetDlgItem(dialog, 1140);
    for (HWND picker : {from, to})
        SendMessageW(picker, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(u"hh:mm tt"));
    SYSTEMTIME start = TestDayAt(9, 0);
    SYSTEMTIME end = TestDayAt(17, 30);
    SendMessageW(from, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    SendMessageW(to, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&end));
    SendMessageW(GetDlgItem(dialog, 1141), DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&start));
    HWND days = GetDlgItem(dialog, 1083);
    SendMessageW(days, UDM_SETRANGE32, 1, 30);
    SendMessageW(days, UDM_SETPOS32, 0, 7);
    SetFocus(from);
    SendMessageW(from, WM_KEYDOWN, VK_RIGHT, 0); // the minutes selected
    RECT arrows{};
    GetWindowRect(days, &arrows);
    PlatformMouse::MoveTo({arrows.left + 3, arrows.bottom - 3});
    PlatformMouse::Press(Button::Left); // the lower arrow held down: 6 days
    EventQueue::RunDue();

    EXPECT_TRUE(DrawsAsPicture(dialog, "pickers"));
}

} // namespace
