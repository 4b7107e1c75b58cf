// OWL's drawing classes over the drawing layer: that the contexts come and go in pairs, put
// back what they selected, and that the objects own their handles as they say.
#include "platform/owl/DC.h"
#include "platform/owl/MemoryDC.h"
#include "platform/owl/PaintDC.h"
#include "platform/owl/WindowDC.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

using namespace owl;

TEST(OwlDrawing, AMemoryContextDrawsIntoItsBitmapAndPutsBackWhatItSelected)
{
    TScreenDC screen;
    // Made to match the screen, because a bitmap made to match a fresh memory context would be
    // monochrome.
    TBitmap bitmap(screen, 8, 8);
    {
        TMemoryDC memory(screen);
        // Remembered to check that RestoreBrush puts back this very handle.
        HGDIOBJ original = GetCurrentObject(memory, OBJ_BRUSH);
        memory.SelectObject(bitmap);
        TBrush red(TColor(255, 0, 0));
        memory.SelectObject(red);
        // Fills with the brush passed in; the red one stays selected for the Rectangle call.
        memory.FillRect(TRect(0, 0, 8, 8), TBrush(GetSysColorBrush(COLOR_3DFACE)));
        // Without a pen the rectangle has no outline, only its red inside.
        memory.SelectStockObject(NULL_PEN);
        memory.Rectangle(TRect(2, 2, 6, 6));
        EXPECT_EQ(memory.GetPixel(0, 0), TColor::Sys3dFace);
        EXPECT_EQ(memory.GetPixel(3, 3), TColor(255, 0, 0));
        // The red brush is destroyed before the context, being declared after it, and GDI does not
        // delete a brush that is still selected.
        memory.RestoreBrush();
        EXPECT_EQ(GetCurrentObject(memory, OBJ_BRUSH), original);
    }
    EXPECT_EQ(bitmap.Width(), 8);
    EXPECT_EQ(bitmap.Height(), 8);
}

TEST(OwlDrawing, FontsRegionsAndBrushesOwnWhatTheyMadeOnly)
{
    TDefaultGuiFont gui;
    LOGFONTW description{};
    ASSERT_TRUE(gui.GetObject(description));
    description.lfWeight = FW_BOLD;
    // The bare handle outlives the TFont, so its fate can be checked after the block.
    HGDIOBJ made = nullptr;
    {
        TFont bold(description);
        made = bold.GetHandle();
        EXPECT_EQ(bold.GetHeight(), description.lfHeight);
    }
    EXPECT_EQ(GetObjectType(made), 0u); // deleted with its object
    EXPECT_EQ(GetObjectType(gui.GetHandle()), static_cast<DWORD>(OBJ_FONT));

    // The corners are rounded by a 10 by 10 ellipse, which cuts off the point (0, 0).
    TRegion round(TRect(0, 0, 20, 20), 10, 10);
    EXPECT_FALSE(round.Contains({0, 0}));
    EXPECT_TRUE(round.Contains({10, 10}));
    // Removes the upper half, so the bounding box begins at y = 10.
    round -= TRegion(TRect(0, 0, 20, 10));
    EXPECT_EQ(round.GetRgnBox(), TRect(0, 10, 20, 20));
    // Release hands the region to the caller, who must now delete it.
    HRGN kept = round.Release();
    EXPECT_FALSE(round.IsValid());
    EXPECT_EQ(GetObjectType(kept), static_cast<DWORD>(OBJ_REGION));
    DeleteObject(kept);

    // The system owns this brush, so a TBrush built from its handle must leave it alive.
    HBRUSH system = GetSysColorBrush(COLOR_WINDOW);
    {
        TBrush borrowed(system);
    }
    EXPECT_EQ(GetObjectType(system), static_cast<DWORD>(OBJ_BRUSH));
}

LRESULT CALLBACK PaintingProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_PAINT) {
        // The paint context validates the window's invalid area; if it stayed invalid, WM_PAINT
        // would keep coming.
        TPaintDC dc(window);
        dc.FillRect(TRect(dc.Ps.rcPaint), TBrush(TColor::Black));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

TEST(OwlDrawing, APaintContextPaintsWhatWasInvalidAndValidatesIt)
{
    PlatformWindows::DestroyAllWindows();
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    windowClass.lpfnWndProc = PaintingProcedure;
    windowClass.lpszClassName = u"OwlPainted";
    ASSERT_NE(RegisterClassExW(&windowClass), 0);
    HWND window =
        CreateWindowExW(0, u"OwlPainted", u"", WS_POPUP | WS_VISIBLE, 0, 0, 30, 30, nullptr, nullptr, nullptr, nullptr);
    // Sends WM_PAINT straight to the procedure, so no message loop is needed.
    UpdateWindow(window);
    EXPECT_FALSE(GetUpdateRect(window, nullptr, FALSE));
    {
        // The block releases the client context before its window is destroyed.
        TClientDC client(window);
        EXPECT_EQ(client.GetPixel(29, 29), TColor::Black);
    }
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(window);
    EventQueue::Clear();
    UnregisterClassW(u"OwlPainted", nullptr);
}

} // namespace
