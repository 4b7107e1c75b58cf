// The balloon check box under the mouse: the hover delay, the slack of small moves, clicks
// that keep balloons away until the mouse leaves, and the switch that turns balloons off.
#include "ControlTestFrame.h"

#include "controls/TBalloonCheckBox.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using VYRControls::TBalloonCheckBox;

constexpr int kId = 1115;

// The frame lies at (100, 100) of the screen, the box at (10, 10) of the frame.
constexpr POINT kInside{130, 118};
constexpr POINT kOutside{50, 50};

class BalloonCheckBoxTest : public ControlTestBase {
protected:
    void SetUp() override
    {
        ControlTestBase::SetUp();
        frame = std::make_unique<TControlTestFrame>(
            std::vector<TemplateChild>{{WC_BUTTONW, kId, {10, 10, 110, 26}, BS_AUTOCHECKBOX | WS_TABSTOP}});
        box = new TBalloonCheckBox(frame.get(), kId);
        box->mTitle = u"Rat 3.vyrkym";
        box->mContent = u"C:\\Data\\Rat 3.vyrkym";
        ASSERT_TRUE(frame->Create());
    }
    void TearDown() override
    {
        frame.reset();
        ControlTestBase::TearDown();
    }

    // Visible windows that show the box's balloon title.
    static int Balloons()
    {
        int count = 0;
        EnumWindows(
            [](HWND window, LPARAM found) {
                WCHAR text[32] = {};
                GetWindowTextW(window, text, 32);
                if (IsWindowVisible(window) && std::u16string(text) == u"Rat 3.vyrkym")
                    ++*reinterpret_cast<int*>(found);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }
    static void MoveTo(POINT point) { ControlTestBase::MoveTo(point.x, point.y); }

    std::unique_ptr<TControlTestFrame> frame;
    TBalloonCheckBox* box = nullptr;
};

TEST_F(BalloonCheckBoxTest, RestingForTheDelayOpensOneBalloonAndSmallMovesDoNotRestartIt)
{
    MoveTo(kInside);
    RunFor(500);
    MoveTo({kInside.x + 2, kInside.y + 2}); // within 3 pixels
    RunFor(249);
    EXPECT_EQ(Balloons(), 0);
    RunFor(2);
    EXPECT_EQ(Balloons(), 1);
    EXPECT_TRUE(box->mHoverElapsed);
    RunFor(3000);
    EXPECT_EQ(Balloons(), 1) << "the delay's timer fired once";

    // A larger move restarts the wait while it runs.
    MoveTo(kOutside);
    RunFor(10);
    EXPECT_EQ(Balloons(), 0);
    EXPECT_FALSE(box->mHoverElapsed);
    MoveTo(kInside);
    RunFor(400);
    MoveTo({kInside.x + 20, kInside.y});
    RunFor(400);
    EXPECT_EQ(Balloons(), 0);
    RunFor(400);
    EXPECT_EQ(Balloons(), 1);
}

TEST_F(BalloonCheckBoxTest, AClickKeepsBalloonsAwayUntilTheMouseHasLeftAndComeBack)
{
    MoveTo(kInside);
    RunFor(300);
    Press();
    Release();
    EXPECT_EQ(box->GetCheck(), BST_CHECKED) << "the box still toggles";
    EXPECT_TRUE(box->mSuppressed);
    MoveTo({kInside.x + 10, kInside.y});
    RunFor(2000);
    EXPECT_EQ(Balloons(), 0);

    MoveTo(kOutside);
    RunFor(10);
    EXPECT_FALSE(box->mSuppressed);
    MoveTo(kInside);
    RunFor(750);
    EXPECT_EQ(Balloons(), 1);
}

// The balloon holds the mouse while it shows; the click is the box's all the same, and the
// balloon still goes as its options say: when the mouse moves on, not on the click.
TEST_F(BalloonCheckBoxTest, AClickWhileTheBalloonShowsTogglesTheBoxAndTheBalloonGoesWhenTheMouseMovesOn)
{
    MoveTo(kInside);
    RunFor(750);
    ASSERT_EQ(Balloons(), 1);
    Press();
    Release();
    EXPECT_EQ(box->GetCheck(), BST_CHECKED) << "the click reached the box";
    EXPECT_EQ(frame->clicks, std::vector<int>{kId});
    EXPECT_TRUE(box->mSuppressed);
    RunFor(1000);
    EXPECT_EQ(Balloons(), 1) << "its options do not close it on a click";

    MoveTo({kInside.x + 10, kInside.y});
    RunFor(150);
    EXPECT_EQ(Balloons(), 0) << "the mouse moved more than 3 pixels away";
    RunFor(2000);
    EXPECT_EQ(Balloons(), 0) << "the click keeps new balloons away";
    Press();
    Release();
    EXPECT_EQ(box->GetCheck(), BST_UNCHECKED);
}

TEST_F(BalloonCheckBoxTest, WithBalloonsOffTheBoxIsAPlainCheckBox)
{
    box->mBalloonEnabled = false;
    MoveTo(kInside);
    RunFor(2000);
    EXPECT_EQ(Balloons(), 0);
    EXPECT_FALSE(box->mHoverElapsed) << "no timer ran";
    Press();
    Release();
    EXPECT_EQ(box->GetCheck(), BST_CHECKED);
}

} // namespace
