// Painting in the window manager: what the loop paints and when, what BeginPaint erases and
// where a window may draw, and what a snapshot of a window tree shows.
#include "MessageRecorder.h"

#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/PictureComparison.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

using MessageRecorder::Log;
using MessageRecorder::MessagesOf;

constexpr LPCWSTR kPanelClass = u"PaintedPanel";

// Turns a COLORREF, which has red in its lowest byte, into the layout of a picture's pixels, which
// have blue there. Green stays in the middle: RGB(255, 0, 0) is 0x0000FF and becomes 0xFF0000.
std::uint32_t Pixel(COLORREF colour)
{
    return ((colour & 0xFF) << 16) | (colour & 0xFF00) | ((colour >> 16) & 0xFF);
}

// Adds a window class with a background brush to the recorder's fixture, and helpers that build
// windows and read back what was painted. Taking a snapshot makes windows paint, so it runs the
// current handler again and adds to the log.
class WindowPaintTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        // A class that erases with the face colour and paints through the recorder.
        WNDCLASSEXW panelClass{};
        panelClass.cbSize = sizeof(panelClass);
        panelClass.lpfnWndProc = MessageRecorder::Procedure;
        // Win32 takes a system colour in place of a brush as its index plus one, which keeps
        // colour 0 apart from having no brush.
        panelClass.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
        panelClass.lpszClassName = kPanelClass;
        ASSERT_NE(RegisterClassExW(&panelClass), 0);
    }
    void TearDown() override
    {
        // The windows go first because a class cannot be unregistered while windows of it exist;
        // the base class cleans up last, in reverse order of SetUp.
        PlatformWindows::DestroyAllWindows();
        UnregisterClassW(kPanelClass, nullptr);
        Fixture::TearDown();
    }

    // A popup without a border, so its client area has exactly the given size. It stands at 10, 20
    // on the screen, which makes client and screen coordinates differ.
    static HWND Panel(int width, int height, DWORD style = WS_VISIBLE)
    {
        return CreateWindowExW(0, kPanelClass, u"Panel", WS_POPUP | style, 10, 20, width, height, nullptr, nullptr,
                               nullptr, nullptr);
    }
    // The id travels in the menu argument, which for a child window is where its id belongs.
    static HWND Child(HWND parent, LPCWSTR className, DWORD style, int x, int y, int width, int height,
                      LPCWSTR text = u"", int id = 0)
    {
        return CreateWindowExW(0, className, text, WS_CHILD | WS_VISIBLE | style, x, y, width, height, parent,
                               reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    }

    // Gives the windows in the order of their WM_PAINT since the log was last cleared; a window
    // painted twice appears twice.
    static std::vector<HWND> Painted()
    {
        std::vector<HWND> painted;
        for (const auto& received : Log()) {
            if (received.message == WM_PAINT)
                painted.push_back(received.window);
        }
        return painted;
    }

    // A failure marks the test as failed with the reason but does not stop it: the caller goes on
    // with whatever the picture then holds.
    static PlatformWindows::WindowPicture Snapshot(HWND window)
    {
        PlatformWindows::WindowPicture picture;
        std::string error;
        EXPECT_TRUE(PlatformWindows::SnapshotWindow(window, picture, error)) << error;
        return picture;
    }
};

TEST_F(WindowPaintTest, TheLoopPaintsAfterEverythingDueParentsBeforeChildren)
{
    HWND panel = Panel(100, 60);
    HWND lower = Make(panel, 1, WS_VISIBLE);
    Make(panel, 2, WS_VISIBLE);
    // Made without WS_VISIBLE, so it must never be asked to paint.
    HWND hidden = Make(panel, 3);
    std::vector<std::string> order;
    MessageRecorder::CurrentHandler() = [&](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message == WM_PAINT)
            order.push_back(window == panel ? "panel" : window == lower ? "lower" : "upper");
        if (message == WM_USER)
            order.push_back("posted");
        // Leaves WM_PAINT to the default handling, which validates the window. If it stayed
        // invalid, the next run of the queue would paint it again.
        return false;
    };
    // The new windows are invalid already when this is posted, and still the posted message comes
    // first.
    PostMessageW(panel, WM_USER, 0, 0);
    EventQueue::RunDue();
    // A new child goes below its siblings: `upper`, made last, is at the bottom and painted first.
    EXPECT_EQ(order, (std::vector<std::string>{"posted", "panel", "upper", "lower"}));
    EXPECT_TRUE(MessagesOf(hidden, {WM_PAINT}).empty());

    // Painted windows are valid: nothing more until one is invalidated again.
    Log().clear();
    EventQueue::RunDue();
    EXPECT_TRUE(Painted().empty());
    RECT part{5, 5, 10, 10};
    InvalidateRect(lower, &part, FALSE);
    RECT update{};
    // Passing FALSE asks for the rectangle without erasing; the window stays invalid and is
    // painted by the run below.
    EXPECT_TRUE(GetUpdateRect(lower, &update, FALSE));
    EXPECT_EQ(update.left, 5);
    EXPECT_EQ(update.bottom, 10);
    EventQueue::RunDue();
    EXPECT_EQ(Painted(), (std::vector<HWND>{lower}));
    EXPECT_FALSE(GetUpdateRect(lower, &update, FALSE));
}

TEST_F(WindowPaintTest, UpdateWindowPaintsAtOnceAndValidatingLeavesNothingToPaint)
{
    HWND panel = Panel(50, 50);
    // A new visible window is wholly invalid, and UpdateWindow sends its WM_PAINT without the
    // queue being run.
    EXPECT_TRUE(UpdateWindow(panel));
    EXPECT_EQ(Painted(), (std::vector<HWND>{panel}));

    InvalidateRect(panel, nullptr, TRUE);
    EXPECT_TRUE(ValidateRect(panel, nullptr));
    Log().clear();
    UpdateWindow(panel);
    EventQueue::RunDue();
    EXPECT_TRUE(Painted().empty());

    // Half validated: the rest stays.
    InvalidateRect(panel, nullptr, FALSE);
    HRGN left = CreateRectRgn(0, 0, 25, 50);
    ValidateRgn(panel, left);
    // GetUpdateRgn fills a region that exists already, so an empty one is made to receive the
    // result.
    HRGN update = CreateRectRgn(0, 0, 0, 0);
    // The window is 50 wide and 0 to 25 was validated, which leaves the single rectangle from 25
    // to 50.
    EXPECT_EQ(GetUpdateRgn(panel, update, FALSE), SIMPLEREGION);
    RECT box{};
    GetRgnBox(update, &box);
    EXPECT_EQ(box.left, 25);
    EXPECT_EQ(box.right, 50);
    DeleteObject(left);
    DeleteObject(update);
    EXPECT_FALSE(UpdateWindow(reinterpret_cast<HWND>(0x4321)));
}

TEST_F(WindowPaintTest, BeginPaintErasesWithTheClassBrushOnlyWhereInvalid)
{
    HWND panel = Panel(40, 30);
    // Uses up the invalid area of the creation, so that the left half is all that is invalid
    // later.
    UpdateWindow(panel);
    {
        // Paint it all black, then ask for the left half again with erasing.
        HDC dc = GetDC(panel);
        RECT all{0, 0, 40, 30};
        FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(panel, dc);
    }
    RECT left{0, 0, 20, 30};
    InvalidateRect(panel, &left, TRUE);
    PAINTSTRUCT paint{};
    bool erasedBefore = false;
    MessageRecorder::CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
        if (message != WM_PAINT)
            return false;
        BeginPaint(panel, &paint);
        // BeginPaint has sent WM_ERASEBKGND itself and the default handling erased with the class
        // brush, so fErase tells the painter that nothing is left to erase. The count of one
        // relies on the log being cleared just before UpdateWindow.
        erasedBefore = !paint.fErase && MessagesOf(panel, {WM_ERASEBKGND}).size() == 1;
        // Drawing everywhere reaches only the invalid half.
        RECT all{0, 0, 40, 30};
        FillRect(paint.hdc, &all, GetSysColorBrush(COLOR_HIGHLIGHT));
        EndPaint(panel, &paint);
        return true;
    };
    Log().clear();
    UpdateWindow(panel);
    EXPECT_TRUE(erasedBefore);
    // These checks must come before the snapshot, whose painting runs the handler again and
    // overwrites both variables.
    EXPECT_EQ(paint.rcPaint.right, 20);
    const auto picture = Snapshot(panel); // a snapshot paints anew: its own handler ran again
    (void)picture;
    MessageRecorder::CurrentHandler() = nullptr;

    // Without a handler the class brush erases the whole window and nothing else is drawn.
    InvalidateRect(panel, nullptr, TRUE);
    UpdateWindow(panel);
    HDC dc = GetDC(panel);
    // The point lies in the right half, outside the area of the first update, so this erase did
    // cover the whole window.
    EXPECT_EQ(GetPixel(dc, 30, 10), GetSysColor(COLOR_BTNFACE));
    ReleaseDC(panel, dc);
}

TEST_F(WindowPaintTest, AWindowDrawsOnlyWithinItsRegionAndWhatShowsOfIt)
{
    HWND panel = Panel(60, 40, WS_VISIBLE | WS_CLIPCHILDREN);
    HWND child = Make(panel, 1, WS_VISIBLE);
    // The child covers 10 to 30 in both directions, which WS_CLIPCHILDREN takes out of what the
    // panel can draw on.
    SetWindowPos(child, nullptr, 10, 10, 20, 20, SWP_NOZORDER);
    // The panel's region: its left 30 pixels only.
    SetWindowRgn(panel, CreateRectRgn(0, 0, 30, 40), TRUE);
    // This region belongs to the test and is deleted below. The one given to SetWindowRgn belongs
    // to the window from then on and must not be deleted here.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    EXPECT_EQ(GetWindowRgn(panel, copy), SIMPLEREGION);
    DeleteObject(copy);

    HDC dc = GetDC(panel);
    RECT all{0, 0, 60, 40};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    RECT clip{};
    GetClipBox(dc, &clip);
    ReleaseDC(panel, dc);
    // The panel is 60 wide, but its region ends at 30 and the context is clipped to it.
    EXPECT_EQ(clip.right, 30);

    dc = GetDC(child);
    RECT inChild{0, 0, 20, 20};
    FillRect(dc, &inChild, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)));
    ReleaseDC(child, dc);

    // Read back through a context of the panel that leaves its region out of the question.
    SetWindowRgn(panel, nullptr, FALSE);
    // Reading pixels first paints what is pending, as LazyPaintTest shows. Both windows are made
    // valid so that no repaint covers the black and white drawn above.
    ValidateRect(panel, nullptr);
    ValidateRect(child, nullptr);
    dc = GetDC(panel);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));        // the panel, inside its region
    EXPECT_EQ(GetPixel(dc, 45, 5), RGB(255, 255, 255)); // outside the region: untouched
    // GetPixel answers CLR_INVALID for a point outside the clip region; 15, 15 in the panel is 5,
    // 5 in the child.
    EXPECT_EQ(GetPixel(dc, 15, 15), CLR_INVALID);       // the child's, clipped out of the panel's
    ReleaseDC(panel, dc);
    dc = GetDC(child);
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(255, 255, 255)); // the panel's black did not reach it
    ReleaseDC(child, dc);

    ShowWindow(child, SW_HIDE);
    // A hidden window still gets a context, but one whose clip box is empty, so drawing into it
    // has no effect.
    dc = GetDC(child);
    GetClipBox(dc, &clip);
    EXPECT_TRUE(IsRectEmpty(&clip));
    ReleaseDC(child, dc);
    EXPECT_EQ(ReleaseDC(child, dc), 0); // twice is once too many
}

TEST_F(WindowPaintTest, AWindowThatClipsSiblingsDrawsNotUnderThoseAboveIt)
{
    HWND panel = Panel(100, 40);
    HWND lower = Make(panel, 1, WS_VISIBLE | WS_CLIPSIBLINGS);
    HWND above = Make(panel, 2, WS_VISIBLE);
    HWND beside = Make(panel, 3, WS_VISIBLE);
    SetWindowPos(lower, nullptr, 0, 0, 50, 20, SWP_NOZORDER);
    // HWND_TOP is needed because a new child starts below its siblings; without it this window
    // would not cover `lower`.
    SetWindowPos(above, HWND_TOP, 30, 5, 40, 30, 0);
    SetWindowPos(beside, HWND_TOP, 80, 0, 10, 10, 0);

    // The window above takes the right part, the one beside it nothing.
    HDC dc = GetDC(lower);
    RECT clip{};
    // `lower` spans 50 x 20 and `above` covers it from x 30 and y 5 on. What remains is L-shaped,
    // hence complex, while its bounding box is still the full 50 x 20.
    EXPECT_EQ(GetClipBox(dc, &clip), COMPLEXREGION);
    EXPECT_EQ(clip.left, 0);
    EXPECT_EQ(clip.right, 50);
    EXPECT_EQ(clip.bottom, 20);
    RECT all{0, 0, 50, 20};
    FillRect(dc, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    EXPECT_EQ(GetPixel(dc, 29, 10), RGB(0, 0, 0));
    EXPECT_EQ(GetPixel(dc, 30, 10), CLR_INVALID);
    EXPECT_EQ(GetPixel(dc, 40, 2), RGB(0, 0, 0)); // above the window above
    ReleaseDC(lower, dc);

    // From x 60 on the window no longer touches `lower`, which ends at 50, so the clip is one
    // rectangle again.
    SetWindowPos(above, nullptr, 60, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    dc = GetDC(lower);
    EXPECT_EQ(GetClipBox(dc, &clip), SIMPLEREGION);
    EXPECT_EQ(clip.right, 50);
    ReleaseDC(lower, dc);
}

TEST_F(WindowPaintTest, EachContextOfAWindowStartsAfreshWhereItIsAndNamesNothingOnceReleased)
{
    HWND panel = Panel(40, 30);
    HDC first = GetDC(panel);
    HDC second = GetDC(panel);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first) << "two at once";
    // Set on the first context so that the check of `again` below can show the colour is not
    // carried over to a later one.
    SetTextColor(first, RGB(255, 0, 0));
    const RECT all{0, 0, 40, 30};
    EXPECT_TRUE(FillRect(second, &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))));
    EXPECT_EQ(GetPixel(first, 39, 29), RGB(0, 0, 0)) << "both draw into the window";
    EXPECT_EQ(ReleaseDC(panel, first), 1);
    EXPECT_EQ(ReleaseDC(panel, first), 0) << "released already";
    // Object type 0 means that the handle names no object any more.
    EXPECT_EQ(GetObjectType(first), 0u);
    EXPECT_EQ(ReleaseDC(panel, second), 1);

    // Resized while no context is out; the next one has to take its clip from the size the window
    // has when GetDC is called.
    ASSERT_TRUE(SetWindowPos(panel, nullptr, 0, 0, 60, 50, SWP_NOMOVE | SWP_NOZORDER));
    HDC again = GetDC(panel);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetTextColor(again), RGB(0, 0, 0));
    RECT box{};
    GetClipBox(again, &box);
    EXPECT_EQ(box.right, 60) << "the window's new size";
    EXPECT_EQ(box.bottom, 50);
    EXPECT_EQ(ReleaseDC(panel, again), 1);

    // A context outlives its window: drawing still works after DestroyWindow, and ReleaseDC must
    // still accept it with the dead window's handle. What it draws on therefore has to last until
    // the release.
    HDC held = GetDC(panel);
    DestroyWindow(panel);
    EXPECT_TRUE(FillRect(held, &all, static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH)))) << "held past its window";
    EXPECT_EQ(ReleaseDC(panel, held), 1);
    EXPECT_EQ(GetObjectType(held), 0u);
}

TEST_F(WindowPaintTest, ASnapshotShowsTheTreeWithItsRegionsApplied)
{
    HWND panel = Panel(200, 120);
    Child(panel, WC_BUTTONW, BS_DEFPUSHBUTTON, 10, 10, 80, 24, u"Start", 1);
    Child(panel, WC_BUTTONW, BS_AUTOCHECKBOX, 10, 40, 90, 16, u"Repeat", 2);
    Child(panel, WC_STATICW, SS_CENTER | SS_SUNKEN, 100, 10, 90, 24, u"00:05:00", 3);
    HWND bar = Child(panel, PROGRESS_CLASSW, 0, 10, 64, 180, 14);
    // With the default range of 0 to 100 this is half of the bar, which covers x 10 to 190; the
    // points at x 14 and 180 below lie well inside either half.
    SendMessageW(bar, PBM_SETPOS, 50, 0);
    Child(panel, WC_STATICW, SS_ETCHEDHORZ, 10, 90, 180, 2);
    HWND check = GetDlgItem(panel, 2);
    SendMessageW(check, BM_SETCHECK, BST_CHECKED, 0);
    // Rounded corners show the desktop beyond them.
    SetWindowRgn(panel, CreateRoundRectRgn(0, 0, 201, 121, 20, 20), FALSE);

    const auto picture = Snapshot(panel);
    ASSERT_EQ(picture.width, 200);
    ASSERT_EQ(picture.height, 120);
    EXPECT_EQ(picture.At(0, 0), Pixel(GetSysColor(COLOR_BACKGROUND)));
    // A point below the last control, which ends at y 92, shows the panel's own background.
    EXPECT_EQ(picture.At(100, 100), Pixel(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(picture.At(14, 71), Pixel(GetSysColor(COLOR_HIGHLIGHT))); // the bar's filled half
    EXPECT_EQ(picture.At(180, 71), Pixel(GetSysColor(COLOR_BTNFACE)));
    EXPECT_EQ(picture.At(10, 10), Pixel(GetSysColor(COLOR_WINDOWFRAME))); // the default button's frame
    std::string difference;
    // The single points above pin down system colours; this compares the whole picture with a
    // stored one. The temporary copy lives until the end of the full expression, so it is there
    // throughout the comparison.
    EXPECT_TRUE(MatchesPicture(PlatformWindows::WindowPicture(picture).View(),
                               std::string(RECURRA_TEST_PICTURES) + "/panel.png", "panel-drawn.png", difference))
        << difference;

    std::string error;
    ShowWindow(panel, SW_HIDE);
    PlatformWindows::WindowPicture none;
    // Called directly, since the Snapshot helper expects success. A hidden window is refused with
    // a text that says what to do.
    EXPECT_FALSE(PlatformWindows::SnapshotWindow(panel, none, error));
    EXPECT_NE(error.find("show it first"), std::string::npos);
}

TEST_F(WindowPaintTest, ASmoothBarFillsItsWellUpToThePositionAndLeavesTheFaceBeyond)
{
    // 100 x 14: within the sunken edge and a pixel of face lies a well of 96 x 10.
    struct Case {
        DWORD style;
        int position;
        int filled; // pixels of the well's length in the highlight colour
    };
    // The filled length is the well's 96 pixels times the position over 100, rounded down: 96 * 30
    // / 100 = 28.8 gives 28, and position 100 gives all 96.
    const Case cases[] = {{0, 0, 0}, {0, 30, 28}, {0, 100, 96}, {PBS_VERTICAL, 30, 28}, {PBS_VERTICAL, 100, 96}};
    for (const Case& test : cases) {
        const bool vertical = test.style & PBS_VERTICAL;
        const int width = vertical ? 14 : 100, height = vertical ? 100 : 14;
        HWND panel = Panel(width, height);
        // PBS_SMOOTH draws one solid bar instead of separate blocks, so its pixels can be counted
        // exactly.
        HWND bar = Child(panel, PROGRESS_CLASSW, PBS_SMOOTH | test.style, 0, 0, width, height);
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(test.position), 0);
        const auto picture = Snapshot(panel);
        int highlighted = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                highlighted += picture.At(x, y) == Pixel(GetSysColor(COLOR_HIGHLIGHT)) ? 1 : 0;
        // The well is 10 pixels across, so position 30 must give 28 * 10 = 280 pixels. The whole
        // picture is counted, which also catches highlight colour outside the well.
        EXPECT_EQ(highlighted, test.filled * 10) << test.position << (vertical ? " vertical" : "");
        // The bar grows from the left, or from the bottom; the rest of the well is the face.
        const POINT first = vertical ? POINT{7, height - 3} : POINT{2, 7};
        const POINT last = vertical ? POINT{7, 2} : POINT{width - 3, 7};
        EXPECT_EQ(picture.At(first.x, first.y), Pixel(GetSysColor(test.filled > 0 ? COLOR_HIGHLIGHT : COLOR_3DFACE)));
        // The far end is reached at the full 96 pixels and not before.
        EXPECT_EQ(picture.At(last.x, last.y), Pixel(GetSysColor(test.filled == 96 ? COLOR_HIGHLIGHT : COLOR_3DFACE)));
        // Shadow at the top left and highlight at the bottom right make the edge look sunken; 1, 1
        // is the pixel of face between the edge and the well.
        EXPECT_EQ(picture.At(0, 0), Pixel(GetSysColor(COLOR_3DSHADOW)));
        EXPECT_EQ(picture.At(width - 1, height - 1), Pixel(GetSysColor(COLOR_3DHILIGHT)));
        EXPECT_EQ(picture.At(1, 1), Pixel(GetSysColor(COLOR_3DFACE)));
        DestroyWindow(panel);
    }
}

// A text of a line's length is read onto the stack; a longer one is read whole and painted to
// its last character.
TEST_F(WindowPaintTest, AStaticPaintsItsWholeTextHoweverLong)
{
    HDC measuring = CreateCompatibleDC(nullptr);
    // The static below is never given a font and paints with the system font, so the widths are
    // measured with the same one.
    SelectObject(measuring, GetStockObject(SYSTEM_FONT));
    for (const int length : {254, 255, 256, 400}) {
        const std::u16string text(static_cast<std::size_t>(length), u'x');
        SIZE whole{}, allButLast{};
        GetTextExtentPoint32W(measuring, text.c_str(), length, &whole);
        GetTextExtentPoint32W(measuring, text.c_str(), length - 1, &allButLast);
        // Ten pixels more than the text needs, so the last column stays free of ink and can supply
        // the background colour.
        const int width = whole.cx + 10;
        HWND panel = Panel(width, 20);
        Child(panel, WC_STATICW, SS_LEFTNOWORDWRAP | SS_NOPREFIX, 0, 0, width, 20, text.c_str());
        const auto picture = Snapshot(panel);
        const std::uint32_t background = picture.At(width - 1, 0);
        // Stays at -1 if nothing was painted, which fails the first check below.
        int rightmostInk = -1;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < width; ++x)
                if (picture.At(x, y) != background)
                    rightmostInk = std::max(rightmostInk, x);
        // The last ink must lie within the last character's cell: at or after the width of the
        // text without that character, and before the width of the whole. A text cut by even one
        // character would end too early.
        EXPECT_GE(rightmostInk, allButLast.cx) << length;
        EXPECT_LT(rightmostInk, whole.cx) << length;
        DestroyWindow(panel);
    }
    DeleteDC(measuring);
}

TEST_F(WindowPaintTest, ControlsAskTheirParentForColoursAndOwnerDrawnButtonsForTheirLook)
{
    HWND panel = Panel(100, 40);
    HWND owned = Child(panel, WC_BUTTONW, BS_OWNERDRAW, 0, 0, 50, 20, u"", 7);
    HWND label = Child(panel, WC_STATICW, SS_LEFT, 50, 0, 50, 20, u"x", 8);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    UINT drawnId = 0;
    MessageRecorder::CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
        if (message == WM_CTLCOLORSTATIC) {
            // The static fills its background with this brush after the handler has returned, so
            // the brush must last as long as the panel can be painted.
            answer = reinterpret_cast<LRESULT>(red);
            return true;
        }
        if (message == WM_DRAWITEM) {
            const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
            // The button's owner is told which control to draw by its id, the 7 given at creation.
            drawnId = item->CtlID;
            FillRect(item->hDC, &item->rcItem, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
            answer = TRUE;
            return true;
        }
        return false;
    };
    const auto picture = Snapshot(panel);
    EXPECT_EQ(drawnId, 7u);
    EXPECT_EQ(picture.At(5, 5), 0u);
    // Near the right end of the label, past its single letter, where the parent's brush shows.
    EXPECT_EQ(picture.At(95, 15), Pixel(RGB(255, 0, 0)));
    // The label asks once per painting; the owner-drawn button does not ask for this colour at
    // all.
    EXPECT_EQ(MessagesOf(panel, {WM_CTLCOLORSTATIC}).size(), 1u);
    (void)owned;
    (void)label;
    // The panel lives on until TearDown, so the handler must go before the brush it returns is
    // deleted and the locals it refers to end.
    MessageRecorder::CurrentHandler() = nullptr;
    DeleteObject(red);
}

} // namespace

// A panel that paints the number of its timer's ticks into its red channel, one tick a second.
class LazyPaintTest : public WindowPaintTest {
protected:
    void SetUp() override
    {
        WindowPaintTest::SetUp();
        panel = Panel(20, 10);
        MessageRecorder::CurrentHandler() = [this](HWND window, UINT message, WPARAM, LPARAM, LRESULT&) {
            if (window != panel)
                return false;
            if (message == WM_TIMER) {
                ++ticks;
                // The tick is counted and the panel made invalid before onTick runs, so a test
                // that reads pixels there must see the new count.
                InvalidateRect(panel, nullptr, FALSE);
                if (onTick)
                    onTick();
                return true;
            }
            if (message != WM_PAINT)
                return false;
            PAINTSTRUCT paint{};
            BeginPaint(panel, &paint);
            // The count is cut to a byte, so the colour names the tick clearly up to 255; the
            // tests here stop at 60.
            HBRUSH brush = CreateSolidBrush(RGB(static_cast<BYTE>(ticks), 0, 0));
            FillRect(paint.hdc, &paint.rcPaint, brush);
            DeleteObject(brush);
            EndPaint(panel, &paint);
            return true;
        };
        // Gets the first painting out of the way and empties the log, so Painted() counts what a
        // test causes. The timer starts last, after this run.
        EventQueue::RunDue();
        Log().clear();
        ASSERT_NE(SetTimer(panel, 1, 1000, nullptr), 0u);
    }

    // Needs no explicit UpdateWindow: reading through a window's context shows pending painting as
    // done.
    COLORREF ReadPixel() const
    {
        HDC dc = GetDC(panel);
        const COLORREF colour = GetPixel(dc, 5, 5);
        ReleaseDC(panel, dc);
        return colour;
    }

    HWND panel = nullptr;
    int ticks = 0;
    // Called inside the timer message after each tick if a test has set it.
    std::function<void()> onTick;
};

TEST_F(LazyPaintTest, AVirtualRunPaintsOnceAsItReturnsWithTheLastState)
{
    // RunFor takes microseconds and the timer milliseconds: 60 * 1000000 is 60 seconds, which
    // holds 60 ticks of 1000 ms.
    EventQueue::RunFor(60 * 1000000LL);
    EXPECT_EQ(ticks, 60);
    // Each of the 60 ticks made the panel invalid, but the painting is put off until the run
    // returns and happens once, with the last count.
    EXPECT_EQ(Painted().size(), 1u);
    EXPECT_EQ(ReadPixel(), RGB(60, 0, 0));
}

TEST_F(LazyPaintTest, WhoReadsPixelsInTheMiddleOfARunSeesThemPainted)
{
    COLORREF readAtTen = 0;
    std::uint32_t snapshotAtTwenty = 0;
    // Both reads happen within the timer message, while the painting for that very tick is still
    // pending. The context and the snapshot each have to bring it up to date first.
    onTick = [&] {
        if (ticks == 10)
            readAtTen = ReadPixel();
        if (ticks == 20)
            snapshotAtTwenty = Snapshot(panel).At(5, 5);
    };
    EventQueue::RunFor(30 * 1000000LL);
    EXPECT_EQ(readAtTen, RGB(10, 0, 0));
    // A picture's pixel has another byte order than the COLORREF that GetPixel returns, so this
    // value needs Pixel.
    EXPECT_EQ(snapshotAtTwenty, Pixel(RGB(20, 0, 0)));
    EXPECT_EQ(ReadPixel(), RGB(30, 0, 0));
}

TEST_F(WindowPaintTest, InRealTimeTheLoopPaintsBeforeItWaitsInVirtualTimeAsTheRunReturns)
{
    struct Case {
        bool virtualTime;
        std::vector<std::string> order;
    };
    // In real time the loop would have to wait 20 ms for "later" and paints before it does.
    // Virtual time jumps there without waiting, so the painting moves to the end of the run.
    for (const Case& test : {Case{false, {"posted", "paint", "later"}}, Case{true, {"posted", "later", "paint"}}}) {
        SCOPED_TRACE(test.virtualTime ? "virtual" : "real");
        if (test.virtualTime)
            PlatformClock::UseVirtual(start, 0);
        else
            PlatformClock::UseReal();
        HWND panel = Panel(20, 10);
        // Paints the new panel before the handler is set, so its first WM_PAINT does not get into
        // the order.
        EventQueue::RunDue();
        std::vector<std::string> order;
        MessageRecorder::CurrentHandler() = [&](HWND, UINT message, WPARAM, LPARAM, LRESULT&) {
            if (message == WM_PAINT)
                order.push_back("paint");
            if (message == WM_USER)
                order.push_back("posted");
            return false;
        };
        PostMessageW(panel, WM_USER, 0, 0);
        InvalidateRect(panel, nullptr, FALSE);
        // Due after 20 ms, within the 30 ms of the run below, so "later" has been added before the
        // order is compared.
        EventQueue::ScheduleAfter(20 * 1000LL, [&] { order.push_back("later"); });
        EventQueue::RunFor(30 * 1000LL);
        EXPECT_EQ(order, test.order);
        // The handler refers to `order`, which ends with this round, so it is removed before
        // DestroyWindow sends more messages.
        MessageRecorder::CurrentHandler() = nullptr;
        DestroyWindow(panel);
    }
}
