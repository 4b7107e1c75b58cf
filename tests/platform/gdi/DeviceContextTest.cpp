// Device contexts: what they hold, how long objects live in them, their coordinate mapping,
// and drawing through a target that the window layer supplies.
#include "Canvas.h"

#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/CoordinateMapping.h"
#include "platform/gdi/DrawingTarget.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"

#include "platform/win32/Monitor.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises device contexts through the GDI calls and checks the outcome in pixels, handle types
// and reference counts. The first tests use plain memory contexts for object lifetime, saved state
// and mapping. The later ones draw through small DrawingTarget classes, each owning a 16 x 16
// pixel buffer and reporting an origin and a visible part, first with a context made for one
// target and then with a KeptTargetDC that is opened again and again. A type of 0 from
// GetObjectType is used throughout as the sign that a handle names nothing.
TEST(DeviceContext, AnObjectDeletedWhileSelectedLivesUntilItIsDeselected)
{
    TestCanvas canvas(4, 4);
    HBRUSH brush = CreateSolidBrush(kRed);
    HGDIOBJ old = SelectObject(canvas.dc, brush);
    EXPECT_TRUE(DeleteObject(brush));
    // The deletion has been accepted, yet the context still answers with the brush and paints with
    // it in the next step.
    EXPECT_EQ(GetCurrentObject(canvas.dc, OBJ_BRUSH), brush);
    EXPECT_TRUE(PatBlt(canvas.dc, 0, 0, 4, 4, PATCOPY));
    EXPECT_EQ(canvas.At(1, 1), kRed);
    SelectObject(canvas.dc, old);
    // Deselecting was the last thing that kept the brush alive, so its handle is dead from here
    // on.
    EXPECT_EQ(GetObjectType(brush), 0u);
    // Stock objects stay whatever is done to them.
    EXPECT_TRUE(DeleteObject(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_BRUSH)), OBJ_BRUSH);
}

TEST(DeviceContext, ABitmapGoesIntoOneMemoryContextAtATime)
{
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    // The new bitmap takes its format from the one that the context holds at this moment, which is
    // why the depth below is 1 and not 32.
    HBITMAP bitmap = CreateCompatibleBitmap(first, 8, 8);
    BITMAP info{};
    GetObjectW(bitmap, sizeof info, &info);
    EXPECT_EQ(info.bmBitsPixel, 1) << "a fresh memory context holds a monochrome bitmap, as on Windows";
    HGDIOBJ old = SelectObject(first, bitmap);
    EXPECT_NE(old, nullptr);
    // The first context still holds the bitmap, so the second refuses it and returns null instead
    // of a previous object.
    EXPECT_EQ(SelectObject(second, bitmap), nullptr);
    EXPECT_TRUE(DeleteDC(first));
    EXPECT_NE(SelectObject(second, bitmap), nullptr) << "deleting the context lets its bitmap go";
    EXPECT_EQ(GetObjectType(first), 0u);
    DeleteDC(second);
    DeleteObject(bitmap);
    EXPECT_EQ(CreateCompatibleBitmap(nullptr, -1, 4), nullptr);
}

TEST(DeviceContext, EveryMemoryContextTakesBackTheBitmapItStartedWith)
{
    // All fresh memory contexts share one stock bitmap; handing it back must work for each.
    HDC first = CreateCompatibleDC(nullptr);
    HDC second = CreateCompatibleDC(nullptr);
    HBITMAP a = CreateBitmap(2, 2, 1, 32, nullptr);
    HBITMAP b = CreateBitmap(2, 2, 1, 32, nullptr);
    HGDIOBJ stockFirst = SelectObject(first, a);
    HGDIOBJ stockSecond = SelectObject(second, b);
    // Each context must return its own bitmap here, although both get the same stock bitmap back.
    // If the stock bitmap were held to one context at a time, the second hand-back would fail.
    EXPECT_EQ(SelectObject(second, stockSecond), b);
    EXPECT_EQ(SelectObject(first, stockFirst), a);
    EXPECT_NE(SelectObject(second, a), nullptr) << "a is free again";
    DeleteDC(first);
    DeleteDC(second);
    DeleteObject(a);
    DeleteObject(b);
}

TEST(DeviceContext, RestoringASavedStateBringsBackColoursClipAndObjects)
{
    TestCanvas canvas(4, 4);
    SetTextColor(canvas.dc, kRed);
    const int saved = SaveDC(canvas.dc);
    // SaveDC returns the depth of the saved state, and the first one saved is 1.
    EXPECT_EQ(saved, 1);
    SetTextColor(canvas.dc, kBlue);
    IntersectClipRect(canvas.dc, 0, 0, 1, 1);
    HBRUSH brush = CreateSolidBrush(kGreen);
    SelectObject(canvas.dc, brush);
    // The brush is deleted while selected, so only the context keeps it alive until the restore
    // selects the former brush again.
    DeleteObject(brush);
    // A negative number counts back from the latest state, so -1 undoes the one SaveDC. That also
    // removes it from the stack, and the later RestoreDC with 1 finds nothing.
    EXPECT_TRUE(RestoreDC(canvas.dc, -1));
    EXPECT_EQ(GetTextColor(canvas.dc), kRed);
    RECT box{};
    EXPECT_EQ(GetClipBox(canvas.dc, &box), SIMPLEREGION);
    // The clip was cut to 1 x 1 after the save; a right edge of 4 shows the whole surface is open
    // again.
    EXPECT_EQ(box.right, 4);
    EXPECT_EQ(GetObjectType(brush), 0u) << "the brush deleted while selected went with the state";
    EXPECT_FALSE(RestoreDC(canvas.dc, 1));
}

TEST(CoordinateMapping, ExtentsScaleAndOriginsMoveWhatIsDrawn)
{
    TestCanvas canvas(20, 20);
    SetMapMode(canvas.dc, MM_ANISOTROPIC);
    SetWindowExtEx(canvas.dc, 1, 1, nullptr);
    SetViewportExtEx(canvas.dc, 2, 2, nullptr);
    SetViewportOrgEx(canvas.dc, 4, 0, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    const RECT rect{0, 0, 3, 3};
    FillRect(canvas.dc, &rect, red);
    // Each unit is 2 / 1 = 2 pixels, so 3 units make 6 pixels and the square has 6 * 6 = 36. With
    // the origin at 4 it spans x from 4 to 9.
    EXPECT_EQ(canvas.Count(kRed), 36);
    EXPECT_EQ(canvas.At(4, 0), kRed);
    EXPECT_EQ(canvas.At(9, 5), kRed);
    EXPECT_EQ(canvas.At(10, 5), kWhite);
    POINT point{3, 3};
    LPtoDP(canvas.dc, &point, 1);
    // 3 * 2 + 4 = 10, and DPtoLP goes back by (10 - 4) / 2 = 3.
    EXPECT_EQ(point.x, 10);
    DPtoLP(canvas.dc, &point, 1);
    EXPECT_EQ(point.x, 3);
    SIZE window{}, viewport{};
    GetWindowExtEx(canvas.dc, &window);
    GetViewportExtEx(canvas.dc, &viewport);
    EXPECT_EQ(MulDiv(8, window.cx, viewport.cx), 4);
    // A zero extent would leave the scale without a meaning, so the call is refused.
    EXPECT_FALSE(SetWindowExtEx(canvas.dc, 0, 1, nullptr));
    // MM_TEXT goes back to one pixel a unit.
    SetMapMode(canvas.dc, MM_TEXT);
    GetViewportExtEx(canvas.dc, &viewport);
    EXPECT_EQ(viewport.cx, 1);
    DeleteObject(red);
}

TEST(MulDiv, RoundsHalfAwayFromZeroAndAnswersMinusOneForNoResult)
{
    // 768 / 72 is 10.67 and rounds to 11. The next two are exact halves, -1.5 and 1.5, and both
    // move away from zero.
    EXPECT_EQ(MulDiv(8, 96, 72), 11);
    EXPECT_EQ(MulDiv(-3, 1, 2), -2);
    EXPECT_EQ(MulDiv(3, 1, 2), 2);
    EXPECT_EQ(MulDiv(5, 3, 0), -1);
    // The product is four times the largest int and cannot be returned, so the answer is the same
    // -1 as for a zero divisor.
    EXPECT_EQ(MulDiv(0x7FFFFFFF, 4, 1), -1);
}

// A window's pixels as the window layer would give them: a surface shared by many windows,
// this one at an offset, with part of it covered.
class WindowLikeTarget : public DrawingTarget {
public:
    WindowLikeTarget() : mPixels(16 * 16, 0) {}
    Surface Pixels() override { return Surface{mPixels.data(), 16, 16, 16}; }
    POINT Origin() override { return {4, 4}; }
    bool VisibleRegion(HRGN region) override
    {
        // The region is relative to Origin: an 8 x 8 square without its lower right quarter. On
        // the shared surface that is 4 to 11 each way, with 8 to 11 covered.
        SetRectRgn(region, 0, 0, 8, 8);
        HRGN covered = CreateRectRgn(4, 4, 8, 8);
        CombineRgn(region, region, covered, RGN_DIFF);
        DeleteObject(covered);
        return true;
    }

    // Takes coordinates of the shared surface, not of the window, so the window's (0, 0) is read
    // at (4, 4).
    std::uint32_t At(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * 16 + x]; }

private:
    std::vector<std::uint32_t> mPixels;
};

TEST(DrawingTarget, DrawsAtTheTargetsOriginWithinItsVisiblePart)
{
    auto target = std::make_shared<WindowLikeTarget>();
    HDC dc = CreateTargetDC(target);
    ASSERT_NE(dc, nullptr);
    HBRUSH red = CreateSolidBrush(kRed);
    // Larger than the window and the surface on every side, so that only the clipping decides what
    // is painted.
    const RECT all{-10, -10, 40, 40};
    FillRect(dc, &all, red);
    EXPECT_EQ(target->At(4, 4), 0xFF0000u);
    EXPECT_EQ(target->At(3, 4), 0u);
    // The window's (7, 3), the last column of the visible part just above the covered quarter.
    EXPECT_EQ(target->At(11, 7), 0xFF0000u);
    EXPECT_EQ(target->At(8, 8), 0u) << "the covered part stays";
    EXPECT_EQ(target->At(12, 4), 0u);
    EXPECT_EQ(GetPixel(dc, 0, 0), kRed);
    // (5, 5) lies in the covered quarter, and a pixel outside the clip has no colour to give.
    EXPECT_EQ(GetPixel(dc, 5, 5), CLR_INVALID);
    EXPECT_EQ(GetDeviceCaps(dc, LOGPIXELSY), 96) << "the system's, as for every screen context";
    RECT box{};
    GetClipBox(dc, &box);
    EXPECT_EQ(box.right, 8);
    DeleteObject(red);
    DeleteDC(dc);
    // The context shared ownership of the target; after DeleteDC only the test's own pointer is
    // left.
    EXPECT_EQ(target.use_count(), 1);
}

// A target that counts the uses a kept context ended.
class CountingTarget : public WindowLikeTarget {
public:
    void Closed() override { ++closed; }
    int closed = 0;
};

TEST(KeptTargetDC, EachUseGetsAFreshHandleAndStateAndTheLastHandleNamesNothing)
{
    auto target = std::make_shared<CountingTarget>();
    KeptTargetDC kept(target);
    HDC first = kept.Open();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(kept.Open(), nullptr) << "one handle out at a time";
    HBRUSH red = CreateSolidBrush(kRed);
    // From here to SetMapMode the context is left as untidy as possible: a selected brush, a
    // colour, a saved state and a mapping. The second use must show none of it.
    SelectObject(first, red);
    SetTextColor(first, kRed);
    SaveDC(first);
    SetMapMode(first, MM_ANISOTROPIC);
    EXPECT_TRUE(DeleteDC(first));
    // Deleting a kept context ends its use and tells the target once, through Closed.
    EXPECT_EQ(target->closed, 1);
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_FALSE(DeleteDC(first));

    HDC second = kept.Open();
    ASSERT_NE(second, nullptr);
    // The handle has to differ from the first, or a caller still holding the old one would reach
    // into the new use.
    EXPECT_NE(second, first);
    EXPECT_EQ(GetObjectType(second), static_cast<DWORD>(OBJ_DC));
    EXPECT_EQ(GetCurrentObject(second, OBJ_BRUSH), GetStockObject(WHITE_BRUSH));
    EXPECT_EQ(GetTextColor(second), 0u);
    EXPECT_EQ(GetMapMode(second), MM_TEXT);
    EXPECT_FALSE(RestoreDC(second, -1)) << "nothing saved";
    const RECT all{0, 0, 16, 16};
    // The brush is passed in and not selected, so the context holds no reference to it when it is
    // deleted below.
    FillRect(second, &all, red);
    EXPECT_EQ(target->At(4, 4), 0xFF0000u) << "it draws into its target as before";
    EXPECT_TRUE(DeleteObject(red));
    EXPECT_EQ(GetObjectType(red), 0u) << "no context holds it any more";
    DeleteDC(second);
}

TEST(KeptTargetDC, AContextOutWhenItsKeeperGoesIsFreedByDeleteDC)
{
    auto target = std::make_shared<CountingTarget>();
    HDC dc = nullptr;
    {
        KeptTargetDC kept(target);
        dc = kept.Open();
        // The keeper is destroyed at the end of this block while its context is still out; the
        // context must go on working by itself.
        ASSERT_NE(dc, nullptr);
    }
    const RECT all{0, 0, 16, 16};
    EXPECT_TRUE(FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    // More than one owner shows that the context still keeps its target alive without the keeper.
    EXPECT_GT(target.use_count(), 1);
    // With no keeper to return to, the context is freed: the count falls to 1 and Closed is not
    // called. The handle is then dead for GoHome and DeleteDC alike.
    EXPECT_TRUE(KeptTargetDC::GoHome(dc));
    EXPECT_EQ(target->closed, 0) << "freed, not sent home";
    EXPECT_EQ(target.use_count(), 1);
    EXPECT_FALSE(KeptTargetDC::GoHome(dc));
    EXPECT_FALSE(DeleteDC(dc));
}

// A window's target as it is between two uses: the same pixels, at a place and with a visible
// box that may have changed.
class MovingTarget : public DrawingTarget {
public:
    MovingTarget() : mPixels(16 * 16, 0) {}
    Surface Pixels() override { return Surface{mPixels.data(), 16, 16, 16}; }
    POINT Origin() override { return origin; }
    bool VisibleRegion(HRGN region) override
    {
        SetRectRgn(region, box.left, box.top, box.right, box.bottom);
        return true;
    }
    bool VisibleBox(RECT& visible) override
    {
        // Must describe the same area as VisibleRegion; both read box, so a test that changes it
        // changes both.
        visible = box;
        return true;
    }
    bool Steady() override { return true; }

    std::uint32_t At(int x, int y) const { return mPixels[static_cast<std::size_t>(y) * 16 + x]; }
    // Origin and box are public so that a test can move or shrink the target between two uses.
    POINT origin{0, 0};
    RECT box{0, 0, 8, 8};

private:
    std::vector<std::uint32_t> mPixels;
};

TEST(KeptTargetDC, EachUseDrawsWhereItsTargetIsThen)
{
    auto target = std::make_shared<MovingTarget>();
    KeptTargetDC kept(target);
    const RECT all{-20, -20, 20, 20};
    const auto fill = [&](COLORREF colour) {
        HDC dc = kept.Open();
        // A failed assertion leaves only this lambda, not the test, so the pixel checks after each
        // call still run.
        ASSERT_NE(dc, nullptr);
        HBRUSH brush = CreateSolidBrush(colour);
        FillRect(dc, &all, brush);
        DeleteObject(brush);
        DeleteDC(dc);
    };
    fill(kRed);
    fill(kBlue);
    EXPECT_EQ(target->At(7, 7), 0x0000FFu) << "the same place again";
    EXPECT_EQ(target->At(8, 8), 0u);
    target->origin = {4, 4};
    fill(kRed);
    // The 8 x 8 box now begins at (4, 4), so it ends at 11 and leaves 12 alone.
    EXPECT_EQ(target->At(11, 11), 0xFF0000u) << "moved";
    EXPECT_EQ(target->At(12, 12), 0u);
    target->box = {0, 0, 2, 2};
    fill(kBlue);
    EXPECT_EQ(target->At(5, 5), 0x0000FFu);
    // The box is now 2 x 2 at (4, 4), so blue reaches 5 and the red of the previous use remains
    // from 6 on.
    EXPECT_EQ(target->At(6, 6), 0xFF0000u) << "less of it shows";
}

TEST(DeviceContext, TheDisplayAnswersItsSizeAndLogicalPixelsPerInch)
{
    HDC display = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(GetDeviceCaps(display, HORZRES), 1920);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), 96);
    // The setting is not tied to this context: the open context and the primary monitor both
    // follow it.
    PlatformDisplay::SetDpi(120);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSY), 120);
    EXPECT_EQ(PlatformMonitors::Dpi(PlatformMonitors::PrimaryMonitor()), 120u) << "the primary monitor's";
    PlatformMonitors::AddMonitor({1920, 0, 3840, 1080}, {1920, 0, 3840, 1040}, 192);
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), 120) << "not the other monitor's";
    // Brings back the single monitor at 96, so that the changed values do not leak into later
    // tests.
    PlatformMonitors::Reset();
    EXPECT_EQ(GetDeviceCaps(display, LOGPIXELSX), 96);
    DeleteDC(display);
    EXPECT_EQ(CreateDCW(u"PRINTER", nullptr, nullptr, nullptr), nullptr);
}

} // namespace
