// OWL's glyph button on its own: its glyph left of its text, both centred, the pressed cel
// while pressed, and a click when the pressed button is released over it.
#include "platform/owl/GlyphButton.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Stands at 100, 100 on the screen without a border, so a child's screen position is its own
// position plus 100 each way.
class TClickFrame : public owl::TWindow {
public:
    TClickFrame() : TWindow(static_cast<TWindow*>(nullptr), u"Frame")
    {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.X = 100;
        Attr.Y = 100;
        Attr.W = 200;
        Attr.H = 100;
    }
    int clicks = 0;

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // WM_COMMAND carries the control's id in the low word and the notification code in the
        // high word. Only clicks of id 3, the button under test, are counted, and each message
        // still goes on to the base class.
        if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED && LOWORD(wParam) == 3)
            ++clicks;
        return TWindow::WindowProc(message, wParam, lParam);
    }
};

class OwlGlyphButtonTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0), 0);
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        PlatformMouse::Reset();
        frame = new TClickFrame;
        button = new owl::TGlyphButton(frame, 3, u"Go", 10, 10, 100, 30);
        ASSERT_TRUE(frame->Create());
    }
    void TearDown() override
    {
        // The frame takes the button with it, so the button is not deleted on its own.
        delete frame;
        PlatformMouse::Reset();
        PlatformWindows::DestroyAllWindows();
    }
    // Mouse input only reaches the windows when the queue is run, so both helpers run it before
    // the caller looks at the button's state.
    static void Press()
    {
        PlatformMouse::Press(PlatformMouse::Button::Left);
        EventQueue::RunDue();
    }
    static void Release()
    {
        PlatformMouse::Release(PlatformMouse::Button::Left);
        EventQueue::RunDue();
    }

    TClickFrame* frame = nullptr;
    owl::TGlyphButton* button = nullptr;
};

TEST_F(OwlGlyphButtonTest, LaysTheGlyphLeftOfTheTextBothCentred)
{
    button->SetGlyph(CreateBitmap(16, 12, 1, 32, nullptr));
    // Giving the button a glyph turns on the glyph flag and leaves the text flag on, so both are
    // laid out.
    EXPECT_NE(button->GetButtonState() & owl::TGlyphButton::kShowGlyph, 0u);
    EXPECT_NE(button->GetButtonState() & owl::TGlyphButton::kShowText, 0u);
    // Only the sizes of these two rectangles matter going in; LayoutTextGlyph moves them to their
    // places within the area it is given.
    owl::TRect text(0, 0, 20, 10);
    owl::TRect glyph(0, 0, 16, 12);
    button->LayoutTextGlyph(owl::TRect(0, 0, 100, 30), text, glyph);
    // 16 + 4 + 20 = 40 pixels wide, from x 30.
    EXPECT_EQ(glyph, owl::TRect(30, 9, 46, 21));
    // Each part is centred vertically by its own height: the glyph at (30 - 12) / 2 = 9, the text
    // at (30 - 10) / 2 = 10.
    EXPECT_EQ(text, owl::TRect(50, 10, 70, 20));

    // Without a glyph neither its width nor the gap of 4 is counted, so the text starts at (100 -
    // 20) / 2 = 40.
    button->SetGlyph(nullptr);
    owl::TRect alone(0, 0, 20, 10);
    owl::TRect none;
    button->LayoutTextGlyph(owl::TRect(0, 0, 100, 30), alone, none);
    EXPECT_EQ(alone, owl::TRect(40, 10, 60, 20));
}

TEST_F(OwlGlyphButtonTest, ReleasingThePressedButtonOverItClicks)
{
    // In screen coordinates the button covers x 110 to 210 and y 110 to 140, so this point lies
    // inside it.
    PlatformMouse::MoveTo({150, 125});
    EventQueue::RunDue();
    Press();
    EXPECT_NE(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u);
    Release();
    EXPECT_EQ(frame->clicks, 1);

    Press();
    // This point is outside the frame as well, yet the button must still learn of the move to drop
    // its pushed look.
    PlatformMouse::MoveTo({20, 20});
    EventQueue::RunDue();
    EXPECT_EQ(button->GetButtonState() & owl::TGlyphButton::kPushed, 0u) << "looks released while away";
    Release();
    // The count stays at the 1 from the first half: a release away from the button makes no click.
    EXPECT_EQ(frame->clicks, 1);
}

} // namespace
