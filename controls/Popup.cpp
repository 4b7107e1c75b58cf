/*
 * Shows a small text window near a screen position without taking the focus. The constructor
 * measures the wrapped text, stores size and position in Attr and creates the window; during
 * creation OWL calls SetupWindow, which shifts it onto the work area, and only then is it shown.
 * Painting has two stages: the erase handler fills and frames the client area, and Paint writes
 * the text inside that frame.
 */
#include "controls/Popup.h"

#include "controls/PopupColour.h"
#include "hostclient/ApplicationVisible.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Window.h"
#include "platform/owl/PaintDC.h"

#include <algorithm>

namespace VYR {

namespace {

constexpr int kWrapWidth = 300;
constexpr int kRightMargin = 10; // kept between the pop-up and the work area's right edge
constexpr int kGapAbove = 3;     // between the pop-up and the pointer when it shows above it

LOGFONTW GuiFont()
{
    LOGFONTW font{};
    owl::TDefaultGuiFont().GetObject(font);
    return font;
}

} // namespace

DEFINE_RESPONSE_TABLE1(Popup, owl::TWindow)
    EV_MESSAGE(WM_ERASEBKGND, EvEraseBkgnd),
    EV_MESSAGE(WM_PAINT, EvPaint),
END_RESPONSE_TABLE;

Popup::Popup(owl::TWindow* parent, const POINT& screenPoint, const String& text)
    : owl::TWindow(parent, nullptr, nullptr), mText(text), mFont(GuiFont()),
      mRequestedPosition{screenPoint.x + 2, screenPoint.y + 2}
{
    // WS_DISABLED keeps the pop-up from taking mouse and keyboard input.
    Attr.Style = WS_POPUP | WS_DISABLED | WS_BORDER;
    HDC screen = CreateDCW(u"DISPLAY", nullptr, nullptr, nullptr);
    HGDIOBJ previous = SelectObject(screen, mFont);
    RECT measured{0, 0, kWrapWidth, 0};
    // DT_CALCRECT only measures, growing the rectangle downwards as lines wrap. It needs the same
    // font and word breaking as Paint, or the text would not fit the window.
    DrawTextW(screen, mText.c_str(), -1, &measured, DT_CALCRECT | DT_WORDBREAK);
    SelectObject(screen, previous);
    DeleteDC(screen);
    // Text of 120 by 13 pixels gives a window of 125 by 15; Paint's insets use 3 of the extra 5
    // pixels across and both extra pixels down.
    Attr.W = measured.right - measured.left + 5;
    Attr.H = measured.bottom - measured.top + 2;
    Attr.X = mRequestedPosition.x;
    Attr.Y = mRequestedPosition.y;
    // Must come last, because creation reads Attr and the requested position. Called from a
    // constructor, it runs this class's version even for a derived object.
    Create();
}

Popup::~Popup()
{
    // The window goes before the font and the text, which a last message may still use.
    Destroy();
}

bool Popup::Create()
{
    const bool created = owl::TWindow::Create();
    ShowUnlessHidden();
    return created;
}

void Popup::ShowUnlessHidden()
{
    if (GetHandle() != nullptr && IsApplicationVisible())
        ShowWindow(SW_SHOWNOACTIVATE);
}

void Popup::SetupWindow()
{
    owl::TWindow::SetupWindow();
    // An empty rectangle at the requested point, enough to find the nearest monitor.
    const RECT point{mRequestedPosition.x, mRequestedPosition.y, mRequestedPosition.x, mRequestedPosition.y};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&point, MONITOR_DEFAULTTONEAREST), &monitor);
    const RECT& work = monitor.rcWork;
    // With a work area ending at 1920 and a width of 125, x is at most 1785.
    const int x = std::min<int>(mRequestedPosition.x, work.right - Attr.W - kRightMargin);
    int y = mRequestedPosition.y;
    // For y 1070, height 15 and a work area ending at 1080, the bottom would be 1085, so y becomes
    // 1070 - 15 - 3 = 1052.
    if (mRequestedPosition.y + Attr.H > work.bottom)
        y = mRequestedPosition.y - Attr.H - kGapAbove; // above the pointer
    SetWindowPos(nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOOWNERZORDER);
}

LRESULT Popup::EvEraseBkgnd(WPARAM dc, LPARAM)
{
    // The window has no frame of its own here: its border is drawn where the frame would be.
    const owl::TRect client = GetClientRect();
    const RECT all{client.left, client.top, client.right, client.bottom};
    HBRUSH background = CreateSolidBrush(kPopupBackgroundColour);
    FillRect(reinterpret_cast<HDC>(dc), &all, background);
    DeleteObject(background);
    FrameRect(reinterpret_cast<HDC>(dc), &all, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    // A nonzero result tells Windows that the background is already erased.
    return 1;
}

LRESULT Popup::EvPaint(WPARAM, LPARAM)
{
    // Made even if nothing gets drawn, because beginning and ending the paint is what validates
    // the window and stops further WM_PAINT messages.
    owl::TPaintDC dc(GetHandle());
    owl::TRect rect(dc.Ps.rcPaint);
    if (dc.GetHandle() != nullptr)
        Paint(dc, dc.Ps.fErase != FALSE, rect);
    return 0;
}

void Popup::Paint(owl::TDC& dc, bool, owl::TRect&)
{
    dc.SelectObject(mFont);
    // The same colour as the fill, so that text drawn with an opaque background leaves no visible
    // boxes.
    dc.SetBkColor(kPopupBackgroundColour);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.SetTextAlign(TA_LEFT | TA_TOP);
    // Inside the border, moved right by one pixel.
    const owl::TRect client = GetClientRect();
    const owl::TRect text(client.left + 2, client.top + 1, client.right - 1, client.bottom - 1);
    dc.DrawText(mText.c_str(), -1, text, DT_WORDBREAK);
    // Takes mFont out of the context again, as the font outlives this drawing and belongs to the
    // pop-up.
    dc.RestoreFont();
}

} // namespace VYR
