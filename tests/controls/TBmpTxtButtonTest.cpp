// The bitmap-and-text button driven by the mouse: clicks and toggles, the tooltip's timing, and
// how it looks normal, hot, pressed and disabled, themed and classic.
#include "ControlTestFrame.h"

#include "controls/Popup.h"
#include "controls/TBmpTxtButton.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowSnapshot.h"
#include "platform/win32/WindowTimer.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using VYRControls::TBmpTxtButton;

// Each test builds a frame with one button through Make, then feeds it simulated mouse moves,
// presses and releases in screen coordinates and lets time pass with RunFor. The results are read
// from three places: the clicks the frame collects, the button's own state opened up by
// TProbeButton, and pictures of the window compared with stored ones. The themed flag is shared by
// the whole process, so Make sets it before the button exists and TearDown puts it back.
constexpr int kId = 7;
constexpr COLORREF kFace = RGB(212, 208, 200);

// The button with its state in reach of the tests.
class TProbeButton : public TBmpTxtButton {
public:
    using TBmpTxtButton::mClassic;
    using TBmpTxtButton::mClicked;
    using TBmpTxtButton::mHot;
    using TBmpTxtButton::mPopup;
    using TBmpTxtButton::mPopupShown;
    using TBmpTxtButton::TBmpTxtButton;
};

// The button covers screen points from (110, 110) up to (240, 140): the frame's origin (100, 100)
// plus the button's (10, 10) and its size.
class BmpTxtButtonTest : public ControlTestBase {
protected:
    // A 130 x 30 button at (10, 10) of the frame, which lies at (100, 100) of the screen.
    void Make(const char16_t* tooltip = u"Start/Stop Schedule", int kind = 0, bool themed = true)
    {
        // Set before anything is created, because the button picks its themed or classic look from
        // this flag and the tests check mClassic straight after Make.
        PlatformVisualStyles::SetAppThemed(themed);
        frame = std::make_unique<TControlTestFrame>();
        // The frame is given as parent and destroys the button with itself, so the raw pointer
        // must not be used after frame.reset().
        button = new TProbeButton(frame.get(), kId, nullptr, 10, 10, 130, 30, 0, kind, 0, true, VYR::String(tooltip));
        ASSERT_TRUE(frame->Create());
        button->SetCaption(u"Start Schedule");
        button->SetGlyphResource(120);
        EventQueue::RunDue();
    }
    // The frame goes first, taking the button with it while the base fixture is still up. The flag
    // then returns to themed, so a test that made a classic button does not change the look in the
    // next one.
    void TearDown() override
    {
        frame.reset();
        PlatformVisualStyles::SetAppThemed(true);
        ControlTestBase::TearDown();
    }
    // (170, 125) is the middle of the button, while (20, 20) lies outside the whole frame, so
    // moving there also means leaving the button.
    static void MoveInside() { MoveTo(170, 125); }
    static void MoveAway() { MoveTo(20, 20); }
    void Click()
    {
        MoveInside();
        Press();
        Release();
    }
    PlatformWindows::WindowPicture Snapshot() const
    {
        // Work still waiting in the queue is run first, so that the picture shows the state after
        // the latest input and not the one before it.
        EventQueue::RunDue();
        PlatformWindows::WindowPicture picture;
        std::string error;
        EXPECT_TRUE(PlatformWindows::SnapshotWindow(button->GetHandle(), picture, error)) << error;
        return picture;
    }
    void ExpectPicture(const std::string& name)
    {
        PlatformWindows::WindowPicture picture = Snapshot();
        std::string difference;
        EXPECT_TRUE(
            MatchesPicture(picture.View(), RECURRA_TEST_PICTURES "/" + name + ".png", name + "-drawn.png", difference))
            << difference;
    }

    std::unique_ptr<TControlTestFrame> frame;
    TProbeButton* button = nullptr; // the frame's child
};

// The second half presses inside but releases at (20, 20). The list of clicks must still hold the
// single entry from the first half, and the pushed bit must be cleared although no click came of
// it.
TEST_F(BmpTxtButtonTest, ReleasingInsideNotifiesTheParentAndReleasingOutsideDoesNot)
{
    Make();
    Click();
    EXPECT_EQ(frame->clicks, std::vector<int>{kId});
    EXPECT_TRUE(button->mClicked);
    EXPECT_EQ(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u);

    MoveInside();
    Press();
    EXPECT_NE(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u);
    MoveAway();
    Release();
    EXPECT_EQ(frame->clicks.size(), 1u) << "pressed, then released away from the button";
    EXPECT_EQ(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u);
}

// This uses the other constructor, which takes the id of a control in the template instead of a
// position. The template rectangle runs from (10, 10) to (140, 40), the same place as the button
// from Make, so Click still hits it. The fixture's button pointer stays null here.
TEST_F(BmpTxtButtonTest, BoundToATemplateButtonItTakesItsGlyphAndNotifiesWithItsId)
{
    frame = std::make_unique<TControlTestFrame>(std::vector<TemplateChild>{{WC_BUTTONW, 1096, {10, 10, 140, 40}}});
    auto* bound = new TProbeButton(frame.get(), 1096, 0, 0, 0, VYR::String(u"Start/Stop Schedule"));
    ASSERT_TRUE(frame->Create());
    bound->SetGlyphResource(125);
    HBITMAP stop = bound->GetGlyph(owl::TGlyphButton::gtUp);
    ASSERT_NE(stop, nullptr);
    // The handle is compared with the earlier one to show that a failed load leaves the old glyph
    // in place instead of clearing it.
    bound->SetGlyphResource(9999);
    EXPECT_EQ(bound->GetGlyph(owl::TGlyphButton::gtUp), stop) << "no such bitmap: the glyph stays";
    Click();
    EXPECT_EQ(frame->clicks, std::vector<int>{1096});
}

// Click releases the mouse before the state is read, so a pushed bit seen here comes from the
// toggle and not from a button still held down.
TEST_F(BmpTxtButtonTest, AToggleButtonStaysPressedUntilTheSecondClickAndBothNotify)
{
    Make();
    button->mToggleMode = 1;
    Click();
    EXPECT_NE(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u) << "down after the first click";
    Click();
    EXPECT_EQ(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u) << "up after the second";
    EXPECT_EQ(frame->clicks, (std::vector<int>{kId, kId}));
}

// The times add up along the test: 490 ms is too early and 510 ms is enough. Another 4500 ms
// brings it to 5010 ms with the popup still there, and 500 ms more takes it away.
TEST_F(BmpTxtButtonTest, TheTooltipShowsHalfASecondAfterTheMouseArrivesForItsDuration)
{
    Make();
    MoveInside();
    RunFor(490);
    EXPECT_EQ(button->mPopup, nullptr);
    RunFor(20);
    ASSERT_NE(button->mPopup, nullptr) << "500 ms after the mouse came";
    // The popup is placed from the mouse position and not from the button's edge, so the expected
    // corner is (169, 146) for a mouse at (170, 125).
    const owl::TRect popup = button->mPopup->GetWindowRect();
    EXPECT_EQ(popup.left, 170 - 3 + 2);
    EXPECT_EQ(popup.top, 125 + 19 + 2);

    RunFor(5000 - 500);
    EXPECT_NE(button->mPopup, nullptr) << "5000 ms of counted time";
    RunFor(500);
    EXPECT_EQ(button->mPopup, nullptr) << "past the duration";
    RunFor(2000);
    EXPECT_EQ(button->mPopup, nullptr) << "once per visit";

    // After a click it does not come back until the mouse has left.
    MoveAway();
    // Click moves the mouse in again, which would start a new wait. The press cancels it, and 1500
    // ms is three times the usual delay, so a popup that was merely late would be caught.
    Click();
    RunFor(1500);
    EXPECT_EQ(button->mPopup, nullptr);
    MoveAway();
    // Leaving clears mClicked, and that is what lets the next visit show the tooltip again.
    EXPECT_FALSE(button->mClicked);
    MoveInside();
    RunFor(510);
    EXPECT_NE(button->mPopup, nullptr);
    MoveAway();
    EXPECT_EQ(button->mPopup, nullptr) << "leaving hides it";
}

TEST_F(BmpTxtButtonTest, WithoutATooltipTextNoTimerRuns)
{
    Make(u"");
    MoveInside();
    RunFor(1000);
    // KillTimer returns FALSE when the window has no timer with that id, so the call serves as a
    // check that none is running.
    EXPECT_FALSE(KillTimer(button->GetHandle(), 1)) << "timer 1 never started";
    EXPECT_FALSE(button->mPopupShown);
    button->SetTooltipText(VYR::String(u"Get Help"));
    // The mouse is already inside, so it is moved by one pixel to give the button a new mouse
    // message. With a text now set, that message starts the wait.
    MoveTo(171, 125);
    RunFor(510);
    EXPECT_NE(button->mPopup, nullptr);
}

// The tooltip text is empty so that no popup can appear while the looks are compared. Single
// pixels are checked next to the whole pictures, which names the wrong part at once: border,
// highlight or face.
TEST_F(BmpTxtButtonTest, ClassicLooks)
{
    Make(u"", 0, false);
    ASSERT_TRUE(button->mClassic);
    PlatformWindows::WindowPicture normal = Snapshot();
    EXPECT_EQ(normal.At(1, 1), 0xFFFFFFu) << "raised: the highlight inside the top-left edge";
    // The picture's pixels read as red, green, blue: 0xD4D0C8 is 212, 208, 200.
    EXPECT_EQ(normal.At(5, 15), 0xD4D0C8u) << "the face";
    ExpectPicture("button-classic-normal");

    MoveInside();
    EXPECT_TRUE(button->mHot);
    ExpectPicture("button-classic-hot"); // the classic push button shows no hot look

    Press();
    PlatformWindows::WindowPicture pressed = Snapshot();
    EXPECT_EQ(pressed.At(0, 0), 0x808080u) << "sunken: the shadow at the top left";
    ExpectPicture("button-classic-pressed");
    Release();

    // The mouse is released and moved away before disabling, so the disabled picture starts from a
    // button that is neither pressed nor hot.
    MoveAway();
    button->EnableWindow(false);
    PlatformWindows::WindowPicture disabled = Snapshot();
    EXPECT_EQ(disabled.At(5, 15), 0xD4D0C8u);
    ExpectPicture("button-classic-disabled");
}

// The same four states in the same order as the classic test, checked by pictures alone.
TEST_F(BmpTxtButtonTest, ThemedLooks)
{
    Make(u"");
    ASSERT_FALSE(button->mClassic);
    ExpectPicture("button-themed-normal");
    MoveInside();
    ExpectPicture("button-themed-hot");
    Press();
    ExpectPicture("button-themed-pressed");
    Release();
    MoveAway();
    button->EnableWindow(false);
    ExpectPicture("button-themed-disabled");
}

// The pictures are the ones used for buttons created in each look, so a switched button must draw
// exactly like one made that way, with nothing left over from the look before.
TEST_F(BmpTxtButtonTest, AThemeChangeSwitchesBetweenTheThemedAndTheClassicLook)
{
    Make(u"");
    PlatformVisualStyles::SetAppThemed(false);
    button->SendMessage(WM_THEMECHANGED);
    EXPECT_TRUE(button->mClassic) << "no theme to open: classic at once, border and all";
    ExpectPicture("button-classic-normal");

    PlatformVisualStyles::SetAppThemed(true);
    button->SendMessage(WM_THEMECHANGED);
    EXPECT_FALSE(button->mClassic);
    ExpectPicture("button-themed-normal");
}

// The same button is pictured twice, and pixels are counted by exact colour. Comparing the two
// counts shows that the whole green area was greyed, wherever the glyph happens to lie.
TEST_F(BmpTxtButtonTest, ADisabledGlyphDropsItsGreyBackgroundAndIsGreyed)
{
    Make(u"", 0, false);
    PlatformWindows::WindowPicture enabled = Snapshot();
    button->EnableWindow(false);
    PlatformWindows::WindowPicture disabled = Snapshot();
    int green = 0;
    int greyed = 0;
    int background = 0;
    for (int y = 0; y < disabled.height; ++y)
        for (int x = 0; x < disabled.width; ++x) {
            green += enabled.At(x, y) == 0x4FA341u ? 1 : 0;
            greyed += disabled.At(x, y) == 0xAAAAB2u ? 1 : 0;
            background += disabled.At(x, y) == 0xC0C0C0u ? 1 : 0;
        }
    // Without this lower bound the next check would also pass with no glyph drawn at all, as zero
    // equals zero.
    EXPECT_GT(green, 20) << "the glyph's green face when enabled";
    EXPECT_EQ(greyed, green) << "every green pixel greyed when disabled";
    EXPECT_EQ(background, 0) << "the glyph's grey background is left out";
}

TEST_F(BmpTxtButtonTest, AFlatButtonShowsAThinFrameWhenHotInTheClassicLook)
{
    Make(u"", TBmpTxtButton::kToolbarKind, false);
    PlatformWindows::WindowPicture idle = Snapshot();
    EXPECT_EQ(idle.At(0, 0), 0xD4D0C8u) << "flat: no border";
    MoveInside();
    PlatformWindows::WindowPicture hot = Snapshot();
    EXPECT_EQ(hot.At(0, 0), 0xFFFFFFu) << "the highlight along the top and left";
    // (129, 29) is the last pixel of the 130 x 30 button, its bottom right corner.
    EXPECT_EQ(hot.At(129, 29), 0x808080u) << "the shadow along the right and bottom";
    ExpectPicture("button-classic-flat-hot");
}

} // namespace
