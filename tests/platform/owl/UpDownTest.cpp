// An up-down made by its object beside a buddy made by another: what was given before the
// windows existed is in place once they do.
#include "platform/owl/UpDown.h"
#include "platform/owl/Static.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

class OwlUpDownTest : public testing::Test {
protected:
    void SetUp() override { PlatformWindows::DestroyAllWindows(); }
    void TearDown() override { PlatformWindows::DestroyAllWindows(); }

    owl::TWindow frame{static_cast<owl::TWindow*>(nullptr), u"Frame"};
};

TEST_F(OwlUpDownTest, ABuddyRangeAndPositionGivenFirstAreInPlaceOnceMade)
{
    auto* days = new owl::TStatic(&frame, 1098, u"", 10, 10, 60, 20);
    auto* upDown = new owl::TUpDown(&frame, 1083, 0, 0, 16, 20, days, 1, 30, 12);
    EXPECT_EQ(upDown->SetPos(50), 12);
    EXPECT_EQ(upDown->GetPos(), 30); // kept inside the range before the window too
    ASSERT_TRUE(frame.Create());

    EXPECT_EQ(upDown->GetBuddy(), days->GetHandle());
    EXPECT_EQ(days->GetText(), u"30");
    EXPECT_EQ(days->GetWindowRect().Width(), 44); // it sits at the buddy's right
    EXPECT_EQ(upDown->GetWindowRect().left, days->GetWindowRect().right);
    int lower = 0;
    int upper = 0;
    upDown->GetRange(lower, upper);
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 30);
    EXPECT_TRUE(GetWindowLongW(upDown->GetHandle(), GWL_STYLE) & UDS_ARROWKEYS);

    days->SetText(u"5"); // typed by the user
    EXPECT_EQ(upDown->GetPos(), 5);
    upDown->SetRange(30, 1); // either way round
    SendMessageW(upDown->GetHandle(), WM_KEYDOWN, 0x26, 0);
    EXPECT_EQ(days->GetText(), u"4");
    EXPECT_EQ(upDown->SetBuddy(nullptr), days->GetHandle());
    EXPECT_EQ(upDown->GetBuddy(), nullptr);
}

} // namespace
