// The theme library as the controls reach it: loaded by name, its entry points bound by name,
// parts drawn unlike the classic look, and the two switches that send the controls down their
// classic paths.
#include "../gdi/Canvas.h"

#include "platform/gdi/Regions.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/uxtheme/UxTheme.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Library.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

// Binds the theme functions afresh for each test. decltype takes just the signatures from the
// header, so the calls go through the pointers found in the loaded library.
class UxThemeTest : public testing::Test {
protected:
    // A fatal failure here makes the test framework skip the test body but still run TearDown.
    void SetUp() override
    {
        library = LoadLibraryW(u"uxtheme.dll");
        ASSERT_NE(library, nullptr) << "uxtheme.dll beside the test";
        open = GetProcAddressAs<decltype(&OpenThemeData)>(library, "OpenThemeData");
        close = GetProcAddressAs<decltype(&CloseThemeData)>(library, "CloseThemeData");
        draw = GetProcAddressAs<decltype(&DrawThemeBackground)>(library, "DrawThemeBackground");
        partSize = GetProcAddressAs<decltype(&GetThemePartSize)>(library, "GetThemePartSize");
        region = GetProcAddressAs<decltype(&GetThemeBackgroundRegion)>(library, "GetThemeBackgroundRegion");
        text = GetProcAddressAs<decltype(&DrawThemeText)>(library, "DrawThemeText");
        extent = GetProcAddressAs<decltype(&GetThemeTextExtent)>(library, "GetThemeTextExtent");
        parent = GetProcAddressAs<decltype(&DrawThemeParentBackground)>(library, "DrawThemeParentBackground");
        appThemed = GetProcAddressAs<decltype(&IsAppThemed)>(library, "IsAppThemed");
        // One check after all the lookups keeps a test body from calling through a null pointer.
        ASSERT_TRUE(open && close && draw && partSize && region && text && extent && parent && appThemed);
    }
    // Undoes what a test may leave behind, even one that stopped at a failed assertion: the
    // theming switch goes back on, and windows such as those of the parent background test are
    // destroyed.
    void TearDown() override
    {
        PlatformVisualStyles::SetAppThemed(true);
        PlatformWindows::DestroyAllWindows();
        FreeLibrary(library);
    }

    // The pointers below come from this handle, so they are for use between SetUp and the
    // FreeLibrary in TearDown.
    HMODULE library = nullptr;
    decltype(&OpenThemeData) open = nullptr;
    decltype(&CloseThemeData) close = nullptr;
    decltype(&DrawThemeBackground) draw = nullptr;
    decltype(&GetThemePartSize) partSize = nullptr;
    decltype(&GetThemeBackgroundRegion) region = nullptr;
    decltype(&DrawThemeText) text = nullptr;
    decltype(&GetThemeTextExtent) extent = nullptr;
    decltype(&DrawThemeParentBackground) parent = nullptr;
    decltype(&IsAppThemed) appThemed = nullptr;
};

TEST_F(UxThemeTest, PushButtonStatesEachHaveTheirOwnFaceWithRoundedCorners)
{
    HTHEME theme = open(nullptr, u"Button");
    ASSERT_NE(theme, nullptr) << "class names without regard to case";
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // Indexed by state - 1, because the button states count from 1: seen[0] is PBS_NORMAL and
    // seen[4] is PBS_DEFAULTED.
    COLORREF seen[5] = {};
    for (int state = PBS_NORMAL; state <= PBS_DEFAULTED; ++state) {
        TestCanvas canvas(40, 20, kWhite);
        const RECT rect{0, 0, 40, 20};
        ASSERT_EQ(draw(theme, canvas.dc, BP_PUSHBUTTON, state, &rect, nullptr), S_OK);
        // (20, 10) is the middle of the 40 x 20 button, clear of border and corners; (0, 10) below
        // is halfway down its left edge.
        seen[state - 1] = canvas.At(20, 10);
        EXPECT_NE(seen[state - 1], face) << "unlike the classic face, state " << state;
        EXPECT_EQ(canvas.At(0, 0), kWhite) << "the corner is round";
        EXPECT_NE(canvas.At(0, 10), seen[state - 1]) << "a border";
    }
    // Normal is compared with hot and disabled, and hot with pressed. The defaulted face is held
    // just to the loop's checks, so it may share a colour with another state.
    EXPECT_NE(seen[PBS_NORMAL - 1], seen[PBS_HOT - 1]);
    EXPECT_NE(seen[PBS_HOT - 1], seen[PBS_PRESSED - 1]);
    EXPECT_NE(seen[PBS_NORMAL - 1], seen[PBS_DISABLED - 1]);

    // Only inside the clip rectangle.
    TestCanvas clipped(40, 20, kWhite);
    // The clip covers the left half: x = 30 lies outside it and stays white, while x = 10 gets the
    // same normal face as the unclipped drawing.
    const RECT rect{0, 0, 40, 20}, clip{0, 0, 20, 20};
    draw(theme, clipped.dc, BP_PUSHBUTTON, PBS_NORMAL, &rect, &clip);
    EXPECT_EQ(clipped.At(30, 10), kWhite);
    EXPECT_EQ(clipped.At(10, 10), seen[0]);

    EXPECT_EQ(draw(theme, clipped.dc, 99, 1, &rect, nullptr), E_INVALIDARG) << "no such part";
    EXPECT_EQ(close(theme), S_OK);
    // A closed handle has to be recognised as such: closing it again or drawing with it answers
    // E_HANDLE, unlike the E_INVALIDARG for an unknown part of an open theme.
    EXPECT_EQ(close(theme), E_HANDLE);
    EXPECT_EQ(draw(theme, clipped.dc, BP_PUSHBUTTON, 1, &rect, nullptr), E_HANDLE);
}

TEST_F(UxThemeTest, TheBalloonAndItsStemHaveShapesAndTheCloseButtonASize)
{
    // The class list is tried from left to right, so an unknown name before the semicolon doesn't
    // spoil the known one after it.
    HTHEME theme = open(nullptr, u"NOSUCHCLASS;TOOLTIP");
    ASSERT_NE(theme, nullptr) << "the first known class of the list";
    SIZE size{};
    // Sizes are asked for with neither a device context nor a rectangle, so they can't depend on
    // either.
    ASSERT_EQ(partSize(theme, nullptr, TTP_CLOSE, TTCS_NORMAL, nullptr, TS_TRUE, &size), S_OK);
    EXPECT_EQ(size.cx, 13);
    ASSERT_EQ(partSize(theme, nullptr, TTP_BALLOONSTEM, TTBSS_POINTINGUPRIGHTWALL, nullptr, TS_DRAW, &size), S_OK);
    EXPECT_EQ(size.cy, 20);

    // For a stem state, one point its region must contain and one it must leave out.
    struct Stem {
        int state;
        POINT inside, outside;
    };
    // A 20 x 20 stem: the tip at the named corner, the wall along its side.
    for (const Stem& stem : {Stem{TTBSS_POINTINGUPRIGHTWALL, {18, 10}, {2, 2}}, Stem{TTBSS_POINTINGUPLEFTWALL, {1, 10}, {18, 2}},
                             Stem{TTBSS_POINTINGDOWNLEFTWALL, {1, 10}, {18, 18}},
                             Stem{TTBSS_POINTINGDOWNRIGHTWALL, {18, 10}, {2, 18}}}) {
        // The call hands back a new region that belongs to the caller, hence the DeleteObject at
        // the end of each round.
        HRGN shape = nullptr;
        const RECT rect{0, 0, 20, 20};
        ASSERT_EQ(region(theme, nullptr, TTP_BALLOONSTEM, stem.state, &rect, &shape), S_OK);
        // For the stem pointing up at the right wall, (18, 10) lies beside the wall and is inside,
        // while (2, 2) is in the empty corner across from the tip.
        EXPECT_TRUE(PtInRegion(shape, stem.inside.x, stem.inside.y)) << "state " << stem.state;
        EXPECT_FALSE(PtInRegion(shape, stem.outside.x, stem.outside.y)) << "state " << stem.state;
        DeleteObject(shape);
    }
    HRGN body = nullptr;
    const RECT rect{0, 0, 60, 30};
    ASSERT_EQ(region(theme, nullptr, TTP_BALLOON, 1, &rect, &body), S_OK);
    EXPECT_FALSE(PtInRegion(body, 0, 0)) << "rounded";
    EXPECT_TRUE(PtInRegion(body, 30, 15));
    DeleteObject(body);

    // The canvas starts black so that the last check can tell a painted balloon from one that was
    // never drawn.
    TestCanvas canvas(60, 30, kBlack);
    ASSERT_EQ(draw(theme, canvas.dc, TTP_BALLOON, 1, &rect, nullptr), S_OK);
    EXPECT_NE(canvas.At(30, 15), GetSysColor(COLOR_INFOBK)) << "not the classic tooltip yellow";
    EXPECT_NE(canvas.At(30, 15), kBlack);
    close(theme);
}

TEST_F(UxThemeTest, TextIsDrawnInThePartsColourAndMeasuredAsDrawTextWould)
{
    HTHEME theme = open(nullptr, u"TOOLTIP");
    TestCanvas canvas(120, 20, kWhite);
    // Both measurements use this context and font with the same layout flags, so their sizes can
    // be compared exactly.
    SelectObject(canvas.dc, GetStockObject(DEFAULT_GUI_FONT));
    RECT measured{};
    ASSERT_EQ(extent(theme, canvas.dc, TTP_BALLOONTITLE, 0, u"Title", -1, DT_SINGLELINE | DT_NOPREFIX, nullptr, &measured),
              S_OK);
    RECT expected{0, 0, 0, 0};
    // DT_CALCRECT measures without drawing, so the canvas is still white when the themed text goes
    // onto it.
    DrawTextW(canvas.dc, u"Title", -1, &expected, DT_SINGLELINE | DT_NOPREFIX | DT_CALCRECT);
    EXPECT_EQ(measured.right, expected.right);
    EXPECT_EQ(measured.bottom, expected.bottom);
    const RECT box{0, 0, 120, 20};
    ASSERT_EQ(text(theme, canvas.dc, TTP_BALLOONTITLE, 0, u"Title", -1, DT_SINGLELINE, 0, &box), S_OK);
    // One pixel of the colour is enough, as the pixels that letters cover depend on the font.
    EXPECT_GT(canvas.Count(RGB(0, 51, 153)), 0) << "the title's blue";
    EXPECT_EQ(GetTextColor(canvas.dc), kBlack) << "the context's colour comes back";
    close(theme);
}

TEST_F(UxThemeTest, AnApplicationWithoutItsVisualStyleOpensNoThemeData)
{
    EXPECT_TRUE(appThemed());
    // The library stays loaded and its functions callable; what changes is that open answers null.
    // A caller therefore has to check the theme handle as well as the load.
    PlatformVisualStyles::SetAppThemed(false);
    EXPECT_FALSE(appThemed());
    EXPECT_EQ(open(nullptr, u"BUTTON"), nullptr);
    PlatformVisualStyles::SetAppThemed(true);
    HTHEME theme = open(nullptr, u"BUTTON");
    EXPECT_NE(theme, nullptr);
    close(theme);
}

TEST_F(UxThemeTest, ALibraryMarkedMissingCannotBeLoadedWhileTheLoadedOneStays)
{
    // Marked in lower case and loaded in upper case below, so the mark has to match whatever the
    // case.
    PlatformLibraries::SetUnavailable(u"uxtheme.dll");
    // Cleared first, so that the error read below must come from this load.
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"UXTHEME.DLL"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    // The fixture's handle was taken before the mark, and lookups through it go on working.
    EXPECT_NE(GetProcAddress(library, "OpenThemeData"), nullptr);
    // TearDown doesn't lift this mark, and the next SetUp needs to load the library again.
    PlatformLibraries::SetUnavailable(u"uxtheme.dll", false);
}

TEST_F(UxThemeTest, TheParentBackgroundIsTheFaceWhereTheParentPaintsNothing)
{
    HWND owner = CreateWindowExW(0, u"NoProcedure", u"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    HWND child = CreateWindowExW(0, u"NoProcedure", u"", WS_CHILD, 10, 10, 20, 20, owner, nullptr, nullptr, nullptr);
    ASSERT_NE(child, nullptr);
    TestCanvas canvas(20, 20, kBlack);
    // The canvas matches the child's 20 x 20 size and starts black, so the face colour at (5, 5)
    // shows that the call filled it.
    ASSERT_EQ(parent(child, canvas.dc, nullptr), S_OK);
    EXPECT_EQ(canvas.At(5, 5), GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(parent(nullptr, canvas.dc, nullptr), E_INVALIDARG);
}

} // namespace
