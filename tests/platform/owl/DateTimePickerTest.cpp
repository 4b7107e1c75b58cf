// The settings dialog's window pickers and days up-down as OWL objects bound to a template:
// what the dialog sets and reads through them, and their notifications reaching the dialog's
// response table after the controls' own objects let them pass.
#include "platform/owl/DateTimePicker.h"
#include "platform/owl/Dialog.h"
#include "platform/owl/Static.h"
#include "platform/owl/UpDown.h"
#include "platform/win32/DateTimePicker.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Library.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"
#include "support/TestDayAt.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TPickersPane : public owl::TDialog {
public:
    TPickersPane(TWindow* parent, owl::TModule* module)
        : TDialog(parent, 604, module), mFrom(new owl::TDateTimePicker(this, 1139)),
          mTo(new owl::TDateTimePicker(this, 1140)), mDays(new owl::TStatic(this, 1098)),
          mDaysUpDown(new owl::TUpDown(this, 1083))
    {
    }

    void SetupWindow() override
    {
        TDialog::SetupWindow();
        mFrom->SetFormat(u"HH:mm");
        mTo->SetFormat(u"hh:mm tt");
        mDaysUpDown->SetRange(1, 30);
    }

    owl::TDateTimePicker* mFrom;
    owl::TDateTimePicker* mTo;
    owl::TStatic* mDays;
    owl::TUpDown* mDaysUpDown;
    // What each handler saw, in order.
    std::vector<std::u16string> mHeard;

private:
    void EvDaysDeltaPos() { mHeard.push_back(u"days " + mDays->GetText()); }
    void EvFromChange() { mHeard.push_back(u"from " + mFrom->GetText()); }
    void EvToChange() { mHeard.push_back(u"to " + mTo->GetText()); }

    DECLARE_RESPONSE_TABLE(TPickersPane);
};

// clang-format off
DEFINE_RESPONSE_TABLE1(TPickersPane, owl::TDialog)
    EV_CHILD_NOTIFY(1083, UDN_DELTAPOS, EvDaysDeltaPos),
    EV_CHILD_NOTIFY(1139, DTN_DATETIMECHANGE, EvFromChange),
    EV_CHILD_NOTIFY(1140, DTN_DATETIMECHANGE, EvToChange),
END_RESPONSE_TABLE;
// clang-format on

class OwlPickersTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformWindows::DestroyAllWindows();
        ASSERT_TRUE(frame.Create());
        ASSERT_TRUE(pane.Create()) << std::string(pane.GetCreationError().begin(), pane.GetCreationError().end());
    }
    void TearDown() override { PlatformWindows::DestroyAllWindows(); }

    owl::TModule module{u"tests", GetModuleHandleW(nullptr)};
    owl::TWindow frame{static_cast<owl::TWindow*>(nullptr), u"Frame", &module};
    TPickersPane pane{&frame, &module};
};

TEST_F(OwlPickersTest, TheDaysUpDownAsksTheDialogAndThenShowsTheNewDays)
{
    int lower = 0;
    int upper = 0;
    pane.mDaysUpDown->GetRange(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 30);
    EXPECT_EQ(pane.mDaysUpDown->GetBuddy(), pane.mDays->GetHandle()); // from the template's order
    EXPECT_EQ(pane.mDays->GetText(), u"0");                           // what the template's up-down wrote first

    pane.mDays->SetText(u"7"); // as the dialog loads a record
    SendMessageW(pane.mDays->GetHandle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(pane.mDays->GetText(), u"8");
    EXPECT_EQ(pane.mDaysUpDown->GetPos(), 8);
    pane.mDays->SetText(u"30");
    SendMessageW(pane.mDaysUpDown->GetHandle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(pane.mDays->GetText(), u"30"); // the end of the range
    EXPECT_EQ(pane.mHeard, (std::vector<std::u16string>{u"days 7", u"days 30"}));
    EXPECT_EQ(pane.mDaysUpDown->SetPos(40), 30);
    EXPECT_EQ(pane.mDays->GetText(), u"30");
}

TEST_F(OwlPickersTest, ThePickersShowWhatTheDialogSetsAndTellItOfTheUsersChanges)
{
    EXPECT_TRUE(pane.mFrom->SetTime(TestDayAt(9, 0)));
    EXPECT_TRUE(pane.mTo->SetTime(TestDayAt(17, 0)));
    EXPECT_EQ(pane.mFrom->GetText(), u"09:00");
    EXPECT_EQ(pane.mTo->GetText(), u"05:00 PM");
    SYSTEMTIME noSuchTime = TestDayAt(9, 0);
    noSuchTime.wMonth = 0;
    EXPECT_FALSE(pane.mFrom->SetTime(noSuchTime));
    EXPECT_EQ(pane.mFrom->GetTime().wHour, 9);
    EXPECT_TRUE(pane.mHeard.empty());

    SetFocus(pane.mFrom->GetHandle());
    SendMessageW(pane.mFrom->GetHandle(), WM_KEYDOWN, VK_UP, 0);
    EXPECT_EQ(pane.mFrom->GetTime().wHour, 10);
    // The up-down inside the picker, clicked on its lower arrow, steps it too.
    HWND arrows = GetWindow(pane.mTo->GetHandle(), GW_CHILD);
    RECT size{};
    GetClientRect(arrows, &size);
    const LPARAM lowerArrow = MAKELPARAM(static_cast<WORD>(size.right / 2), static_cast<WORD>(size.bottom - 2));
    SendMessageW(arrows, WM_LBUTTONDOWN, MK_LBUTTON, lowerArrow);
    SendMessageW(arrows, WM_LBUTTONUP, 0, lowerArrow);
    EXPECT_EQ(GetFocus(), pane.mTo->GetHandle());
    EXPECT_EQ(pane.mHeard, (std::vector<std::u16string>{u"from 10:00", u"to 04:00 PM"}));

    owl::TDateTimePicker unmade(&frame, 5, 0, 0, 80, 20);
    EXPECT_FALSE(unmade.SetTime(TestDayAt(9, 0))); // no window yet
    EXPECT_FALSE(unmade.SetFormat(u"HH:mm"));
}

} // namespace
