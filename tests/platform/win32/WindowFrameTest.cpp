// A window whose procedure answers WM_NCCALCSIZE with a smaller client rectangle has a frame:
// client coordinates, client contexts and the update region are the client area's, and the
// frame is painted on WM_NCPAINT before the client on WM_PAINT.
#include "MessageRecorder.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using MessageRecorder::CurrentHandler;
using MessageRecorder::MessagesOf;

// 3 on the left, 10 on top, 5 on the right, 2 at the bottom.
constexpr RECT kFrame = {3, 10, 5, 2};

class WindowFrameTest : public MessageRecorder::Fixture {
protected:
    void SetUp() override
    {
        Fixture::SetUp();
        CurrentHandler() = [this](HWND window, UINT message, WPARAM, LPARAM lParam, LRESULT& answer) {
            answer = 0;
            switch (message) {
            case WM_NCCALCSIZE: {
                auto* rect = reinterpret_cast<RECT*>(lParam);
                asked.push_back(*rect);
                rect->left += kFrame.left;
                rect->top += kFrame.top;
                rect->right -= kFrame.right;
                rect->bottom -= kFrame.bottom;
                return true;
            }
            case WM_NCPAINT: {
                HDC dc = GetWindowDC(window);
                Fill(dc, RGB(255, 0, 0), 0, 0, 1000, 1000);
                ReleaseDC(window, dc);
                return true;
            }
            case WM_PAINT: {
                PAINTSTRUCT paint{};
                HDC dc = BeginPaint(window, &paint);
                Fill(dc, RGB(0, 0, 255), 0, 0, 1000, 1000);
                Fill(dc, RGB(0, 255, 0), 0, 0, 1, 1); // the client's own origin
                EndPaint(window, &paint);
                return true;
            }
            default:
                return false;
            }
        };
    }

    static void Fill(HDC dc, COLORREF colour, int left, int top, int right, int bottom)
    {
        HBRUSH brush = CreateSolidBrush(colour);
        const RECT rect{left, top, right, bottom};
        FillRect(dc, &rect, brush);
        DeleteObject(brush);
    }

    std::vector<RECT> asked;
};

TEST_F(WindowFrameTest, TheClientAreaIsWhatTheProcedureAnswers)
{
    HWND window =
        CreateWindowExW(0, MessageRecorder::kClass, u"", WS_POPUP, 100, 50, 40, 30, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].left, 100);
    EXPECT_EQ(asked[0].bottom, 80) << "asked with the window's rectangle";

    RECT client{};
    ASSERT_TRUE(GetClientRect(window, &client));
    EXPECT_EQ(client.right, 40 - 3 - 5);
    EXPECT_EQ(client.bottom, 30 - 10 - 2);
    POINT point{0, 0};
    ClientToScreen(window, &point);
    EXPECT_EQ(point.x, 103);
    EXPECT_EQ(point.y, 60);
    point = {110, 70};
    ScreenToClient(window, &point);
    EXPECT_EQ(point.x, 7);
    EXPECT_EQ(point.y, 10);

    // A new size asks again; a move alone does not, unless the frame is said to change.
    SetWindowPos(window, nullptr, 0, 0, 60, 60, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 52);
    EXPECT_EQ(asked.size(), 2u);
    SetWindowPos(window, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    EXPECT_EQ(asked.size(), 2u);
    SetWindowPos(window, nullptr, 5, 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_FRAMECHANGED);
    EXPECT_EQ(asked.size(), 3u);

    // A frame wider than the window leaves an empty client area.
    SetWindowPos(window, nullptr, 0, 0, 4, 4, SWP_NOMOVE | SWP_NOZORDER);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, 0);
    EXPECT_EQ(client.bottom, 0);
}

TEST_F(WindowFrameTest, TheFrameIsPaintedBeforeTheClientAndEachInItsOwnCoordinates)
{
    HWND window = CreateWindowExW(0, MessageRecorder::kClass, u"", WS_POPUP | WS_VISIBLE, 0, 0, 20, 20, nullptr,
                                  nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    PlatformWindows::WindowPicture picture;
    std::string error;
    ASSERT_TRUE(PlatformWindows::SnapshotWindow(window, picture, error)) << error;
    EXPECT_EQ(MessagesOf(window, {WM_NCPAINT, WM_PAINT}), (std::vector<UINT>{WM_NCPAINT, WM_PAINT}));

    EXPECT_EQ(picture.At(0, 0), 0xFF0000u) << "the frame";
    EXPECT_EQ(picture.At(19, 19), 0xFF0000u);
    EXPECT_EQ(picture.At(2, 10), 0xFF0000u);
    EXPECT_EQ(picture.At(3, 10), 0x00FF00u) << "the client's origin";
    EXPECT_EQ(picture.At(14, 17), 0x0000FFu) << "the client's last pixel";
    EXPECT_EQ(picture.At(15, 17), 0xFF0000u);
    EXPECT_EQ(picture.At(14, 18), 0xFF0000u);

    // Painting the client alone leaves the frame unasked.
    MessageRecorder::Log().clear();
    InvalidateRect(window, nullptr, TRUE);
    UpdateWindow(window);
    EXPECT_EQ(MessagesOf(window, {WM_NCPAINT, WM_PAINT}), (std::vector<UINT>{WM_PAINT}));
}

} // namespace
