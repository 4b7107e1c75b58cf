// The busy bar as a window: its timer moves the segment only while it is enabled, enabling
// and disabling put it back, and what it paints at several moments, classic and themed, on
// bars as wide as the panel's, narrower than the segment, or of no width at all.
#include "ControlTestFrame.h"

#include "controls/CylonGradient.h"
#include "controls/VYRCylonProgressBar.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using VYRControls::VYRCylonProgressBar;

// The bar is made with kBack. kPale is the start colour expected after enabling, and the reds
// checked further down, 217 and 79, are those of kPale and kSaturated.
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kPale = RGB(217, 239, 200);
constexpr COLORREF kSaturated = RGB(79, 163, 65);

// Holds one bar inside a test frame. The tests set the motion's fields directly to freeze the
// segment at a chosen place, and start the timer only where time itself is being tested.
class CylonBarTest : public ControlTestBase {
protected:
    void Make(RECT rect)
    {
        frame = std::make_unique<TControlTestFrame>(
            std::vector<TemplateChild>{{PROGRESS_CLASSW, VYRCylonProgressBar::kControlId, rect}});
        bar = new VYRCylonProgressBar(frame.get(), 0, 0, 0, 0, 0, 0, kBack);
        ASSERT_TRUE(frame->Create());
        // Lets whatever creation has queued run now, so that it cannot mix with the steps of the
        // test.
        EventQueue::RunDue();
    }
    void TearDown() override
    {
        // The bar goes with its frame, before the theme setting changes. That setting outlives a
        // test, so it is put back here for the ones that turn it off.
        frame.reset();
        PlatformVisualStyles::SetAppThemed(true);
        ControlTestBase::TearDown();
    }
    PlatformWindows::WindowPicture Snapshot() const
    {
        PlatformWindows::WindowPicture picture;
        std::string error;
        // EXPECT rather than ASSERT, since a fatal assertion cannot be used in a function that
        // returns a value. On failure the caller goes on with whatever the picture holds.
        EXPECT_TRUE(PlatformWindows::SnapshotWindow(bar->GetHandle(), picture, error)) << error;
        return picture;
    }
    void ExpectPicture(const char* name)
    {
        PlatformWindows::WindowPicture picture = Snapshot();
        std::string difference;
        EXPECT_TRUE(MatchesPicture(picture.View(), std::string(RECURRA_TEST_PICTURES "/") + name + ".png",
                                   std::string(name) + "-drawn.png", difference))
            << difference;
    }
    // Inside the one-pixel frame, every row shows the back colour with the segment's bands, as
    // filling each band would paint it. Answers the first pixel that differs, or "".
    std::string ClassicInsideDiffers() const
    {
        const PlatformWindows::WindowPicture picture = Snapshot();
        const RECT inside{1, 1, picture.width - 1, picture.height - 1};
        // One row is enough as a model because the bands run the full height. It is indexed by
        // window x, so column 0 exists but is not compared. The max keeps a bar of no width, where
        // inside.right is -1, from asking for a huge vector.
        std::vector<COLORREF> row(static_cast<std::size_t>(std::max<LONG>(inside.right, 0)), bar->mBackColor);
        VYRControls::ForEachCylonGradientBand(bar->mMotion.SegmentRect(inside), bar->mMotion.mStartColor,
                                              bar->mMotion.mEndColor, [&](const VYRControls::GradientBand& band) {
                                                  // Bands are painted in the order they arrive, so
                                                  // where two meet on one pixel the later one wins, as
                                                  // it would on screen.
                                                  std::fill(row.begin() + band.rect.left, row.begin() + band.rect.right,
                                                            band.colour);
                                              });
        for (int y = inside.top; y < inside.bottom; ++y) {
            for (int x = inside.left; x < inside.right; ++x) {
                const COLORREF want = row[static_cast<std::size_t>(x)];
                const std::uint32_t pixel = picture.At(x, y);
                // The picture holds red in the high byte of its three colours while a COLORREF
                // holds it in the low one, so the channels are swapped before comparing.
                const COLORREF got =
                    RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
                if (got != want)
                    return "at " + std::to_string(x) + ", " + std::to_string(y) + ": " + std::to_string(got) +
                           " where the bands give " + std::to_string(want);
            }
        }
        return "";
    }

    std::unique_ptr<TControlTestFrame> frame;
    VYRCylonProgressBar* bar = nullptr; // the frame's child
};

TEST_F(CylonBarTest, TheTimerMovesTheSegmentOnlyWhileTheBarIsEnabled)
{
    Make({10, 10, 253, 28});
    bar->StartAnimation();
    EXPECT_TRUE(bar->mRunning);
    RunFor(400);
    // 400 ms give 40 ticks of one unit each. The tail stays at 0 until the segment is 39 units
    // long, then follows: 40 - 39 = 1.
    EXPECT_EQ(bar->mMotion.mHead, 40) << "a tick every 10 ms";
    EXPECT_EQ(bar->mMotion.mTail, 1);

    EXPECT_FALSE(bar->EnableWindow(false)) << "it was enabled";
    EXPECT_FALSE(bar->mRunning);
    EXPECT_EQ(bar->mMotion.mHead, 0) << "disabling puts the segment back";
    // Both fields are set to something other than their starting values, so that enabling has
    // something to undo.
    bar->mMotion.mReversed = true;
    bar->mMotion.mStartColor = kSaturated;
    // Posted by hand so that the handler itself is put to the test, even if the real timer has
    // already stopped.
    PostMessageW(bar->GetHandle(), WM_TIMER, 1, 0);
    RunFor(50);
    EXPECT_EQ(bar->mMotion.mHead, 0) << "a disabled bar ignores its timer";

    EXPECT_TRUE(bar->EnableWindow(true)) << "it was disabled";
    EXPECT_FALSE(bar->mMotion.mReversed);
    EXPECT_EQ(bar->mMotion.mStartColor, kPale);
    // The head is back at 0, so 30 ms bring it to 3, and the 100 ms after StopAnimation must add
    // nothing.
    bar->StartAnimation();
    RunFor(30);
    bar->StopAnimation();
    RunFor(100);
    EXPECT_EQ(bar->mMotion.mHead, 3) << "stopped after three ticks";
}

TEST_F(CylonBarTest, ClassicBarFadesFromThePaleTailToTheSaturatedHead)
{
    PlatformVisualStyles::SetAppThemed(false);
    Make({10, 10, 253, 28}); // 243 x 18, the panel's size
    // 31 and 70 are 39 units apart, the full segment. No timer runs here, so the values stand
    // still while the picture is taken.
    bar->mMotion.mTail = 31;
    bar->mMotion.mHead = 70;
    PlatformWindows::WindowPicture picture = Snapshot();
    // Inside the one-pixel frame: back colour up to 242 x 31 / 100, the segment up to 242 x 70 / 100.
    EXPECT_EQ(picture.At(5, 9) & 0xFFFFFF, 0xFFFFFFu) << "left of the segment";
    EXPECT_EQ(picture.At(200, 9) & 0xFFFFFF, 0xFFFFFFu) << "right of the segment";
    const auto colourAt = [&](int x) {
        const std::uint32_t pixel = picture.At(x, 9);
        return RGB(static_cast<BYTE>(pixel >> 16), static_cast<BYTE>(pixel >> 8), static_cast<BYTE>(pixel));
    };
    // Red falls from 217 to 79, 138 steps over some 94 columns, so a step is narrower than a
    // pixel. Columns 75 and 168 are the first and last of the segment, and each is one step away
    // from its pure end colour.
    EXPECT_EQ(GetRValue(colourAt(75)), 217 - 1) << "the tail's end: band 0 is narrower than a pixel, band 1 starts it";
    EXPECT_EQ(GetRValue(colourAt(168)), 79 + 1) << "the head's end, one band short of the saturated colour";
    ExpectPicture("cylon-classic-31-70");

    bar->mMotion.mEndMode = VYRControls::CylonMotion::kBounce;
    // With both ends at 100 and mAtEnd set, the segment has shrunk to nothing at the right, and
    // the next tick is the one that turns it.
    bar->mMotion.mHead = 100;
    bar->mMotion.mTail = 100;
    bar->mMotion.mAtEnd = true;
    bar->mMotion.Tick(); // turns: the saturated colour goes to the left end
    // 50 ticks are more than the segment's 39 units, so the picture catches it well on its way
    // back.
    for (int i = 0; i < 50; ++i)
        bar->mMotion.Tick();
    ExpectPicture("cylon-classic-reversed");
}

TEST_F(CylonBarTest, ClassicBarShowsItsBandsAtEveryStepAndAfterChangesOfSizeAndColour)
{
    PlatformVisualStyles::SetAppThemed(false);
    Make({10, 10, 253, 28});
    bar->mMotion.mEndMode = VYRControls::CylonMotion::kBounce;
    // There and back: the segment grows, travels, shrinks at each end and turns with its colours.
    for (int tick = 0; tick < 290; ++tick) {
        // Compared before the tick, so the untouched starting state is checked too. ASSERT stops
        // at the first bad step instead of reporting hundreds.
        ASSERT_EQ(ClassicInsideDiffers(), "") << "after tick " << tick;
        bar->mMotion.Tick();
    }
    // After the loop the segment may be anywhere, so it is set to a known place. From here one
    // thing changes at a time, and a bar that went on showing earlier drawing would fail.
    bar->mMotion.mHead = 70;
    bar->mMotion.mTail = 31;
    bar->mMotion.mReversed = false;
    EXPECT_EQ(ClassicInsideDiffers(), "");
    bar->mBackColor = RGB(1, 2, 3);
    EXPECT_EQ(ClassicInsideDiffers(), "") << "a new back colour";
    bar->mMotion.mStartColor = RGB(0, 0, 255);
    EXPECT_EQ(ClassicInsideDiffers(), "") << "new segment colours";

    struct Size {
        int width, height;
    };
    // The first size changes the width, the second only the height, and 3 x 3 leaves a single
    // pixel inside the frame.
    for (const Size size : {Size{100, 18}, Size{100, 30}, Size{3, 3}}) {
        SetWindowPos(bar->GetHandle(), nullptr, 0, 0, size.width, size.height, SWP_NOMOVE | SWP_NOZORDER);
        EXPECT_EQ(ClassicInsideDiffers(), "") << size.width << " x " << size.height;
    }
}

TEST_F(CylonBarTest, ThemedBarDrawsTheChunkInsideTheSegment)
{
    // Relies on themes being on, which is how TearDown leaves them. The band model covers classic
    // drawing only, so this one is compared with a stored picture.
    Make({10, 10, 253, 28});
    bar->mMotion.mTail = 31;
    bar->mMotion.mHead = 70;
    ExpectPicture("cylon-themed-31-70");
}

TEST_F(CylonBarTest, NarrowAndEmptyBarsDrawOnlyWithinThemselves)
{
    PlatformVisualStyles::SetAppThemed(false);
    Make({10, 10, 16, 28}); // 6 pixels: narrower than the segment's 39 units
    // 80 units squeezed into four inside columns make many colour steps fall on the same pixel.
    bar->mMotion.mTail = 10;
    bar->mMotion.mHead = 90;
    PlatformWindows::WindowPicture picture = Snapshot();
    EXPECT_EQ(picture.width, 6);
    ExpectPicture("cylon-classic-narrow");

    // No width, and no height: painting divides by nothing and draws nothing.
    SetWindowPos(bar->GetHandle(), nullptr, 0, 0, 0, 18, SWP_NOMOVE | SWP_NOZORDER);
    // Asks for any pending painting at once, while the bar still has this size. Nothing is
    // compared afterwards: the test passes if painting at both sizes simply returns.
    UpdateWindow(bar->GetHandle());
    SetWindowPos(bar->GetHandle(), nullptr, 0, 0, 20, 0, SWP_NOMOVE | SWP_NOZORDER);
    UpdateWindow(bar->GetHandle());
    RunFor(20);
}

TEST_F(CylonBarTest, ADisabledBarPaintsAsAPlainGauge)
{
    PlatformVisualStyles::SetAppThemed(false);
    Make({10, 10, 253, 28});
    bar->EnableWindow(false);
    // Set after disabling, which would have put it back to 0. With the tail at 0 a segment would
    // reach about column 169 and cover the pixel read at 120.
    bar->mMotion.mHead = 70;
    PlatformWindows::WindowPicture picture = Snapshot();
    EXPECT_EQ(picture.At(120, 9) & 0xFFFFFF, static_cast<std::uint32_t>(0xD4D0C8)) << "the face, no segment";
}

} // namespace
