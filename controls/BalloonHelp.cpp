/*
 * Runs the life of a balloon window: making it, placing it, watching the mouse and closing it.
 * Create stores texts and options, makes the window, lays it out, takes the mouse capture and may
 * start the auto-close timer. UpdatePosition measures the content, asks PlaceBalloon for a
 * rectangle, moves the window and renews its region. Mouse moves and the mouse timer meet in
 * CheckMouse, which closes the balloon or updates the close button and the cursor. CloseBalloon
 * posts WM_CLOSE instead of destroying the window, so its callers can go on using the object until
 * they return to the message loop.
 */
#include "controls/BalloonHelp.h"

#include "base/XVYR.h"
#include "controls/MonitorDpi.h"
#include "controls/ThemeDataHolder.h"
#include "controls/Theming.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Icons.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/ShellExecute.h"
#include "platform/win32/SystemParameters.h"
#include "platform/win32/WindowAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace WTL {

namespace {

using namespace BalloonOption;

constexpr UINT_PTR kAutoCloseTimer = 1;
constexpr UINT_PTR kMouseCheckTimer = 2;
constexpr UINT kMouseCheckMs = 100;

// The halves are read as signed numbers because captured mouse messages also report points left of
// or above the client area: a low word of 0xFFF6 means x = -10, not 65526.
POINT PointOf(LPARAM lParam)
{
    return {static_cast<SHORT>(LOWORD(static_cast<DWORD_PTR>(lParam))),
            static_cast<SHORT>(HIWORD(static_cast<DWORD_PTR>(lParam)))};
}

// Tooltips fade when the desktop animates them and its animation is the fade.
bool TooltipsFade()
{
    // Both start as FALSE, and a failed query ends the chain, so a setting that cannot be read
    // counts as no fade.
    BOOL animation = FALSE;
    BOOL fade = FALSE;
    return SystemParametersInfoW(SPI_GETTOOLTIPANIMATION, 0, &animation, 0) && animation &&
           SystemParametersInfoW(SPI_GETTOOLTIPFADE, 0, &fade, 0) && fade;
}

} // namespace

CBalloonHelp::CBalloonHelp() : mForeground(OleSystemColour(COLOR_INFOTEXT)), mBackground(OleSystemColour(COLOR_INFOBK))
{
    // No window exists yet, so the sizes come from the DPI answered for a null window and stay
    // fixed for the object's life. Rounding up keeps fractions: at 120 dpi the scale is 1.25,
    // which gives a margin of 10 and a stem of 25.
    const VYR::DpiPair dpi = VYR::GetWindowMonitorDpi(nullptr);
    const float scale = static_cast<float>(std::max(dpi.horizontal, dpi.vertical)) / 96.0f;
    mMargin = static_cast<int>(std::ceil(8.0f * scale));
    mStemHeight = static_cast<int>(std::ceil(20.0f * scale));
}

CBalloonHelp::~CBalloonHelp()
{
    // An owner that deletes the balloon while it is open takes the window, and the capture,
    // with it; the window's last message must not delete the object a second time.
    if (m_hWnd != nullptr) {
        mOptions &= ~kDeleteThisOnClose;
        ::DestroyWindow(m_hWnd);
    }
    if (mIconList != nullptr)
        ImageList_Destroy(mIconList);
    if (mRegion != nullptr)
        DeleteObject(mRegion);
    if (mTitleFont != nullptr)
        DeleteObject(mTitleFont);
    if (mContentFont != nullptr)
        DeleteObject(mContentFont); // a stock font stays
}

void CBalloonHelp::OnFinalMessage(HWND /*window*/)
{
    // ATL calls this after the window's last message, so no handler of this window is still to
    // come. Nothing may touch a member after the delete.
    if (mOptions & kDeleteThisOnClose)
        delete this;
}

bool CBalloonHelp::Create(HWND parent, LPCWSTR title, LPCWSTR content, const POINT* anchor, DWORD options,
                          LPCWSTR address, int autoCloseMs, DWORD layout)
{
    mContent = content != nullptr ? content : u"";
    mOptions = options;
    mLayout = layout;
    mAddress = address != nullptr ? address : u"";
    mAutoCloseMs = autoCloseMs;
    // A given point replaces a window anchor as well. If mAnchorWindow stayed set, UpdatePosition
    // would overwrite the point with that window's position.
    if (anchor != nullptr) {
        mAnchorPoint = *anchor;
        mAnchorOffset = {};
        mAnchorWindow = nullptr;
    }

    // The content font has to be settled first, because the title font is built from its
    // description with only the weight changed. Fonts that were set before the call are kept.
    if (mContentFont == nullptr)
        mContentFont = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    if (mTitleFont == nullptr) {
        LOGFONTW description{};
        GetObjectW(mContentFont, sizeof(description), &description);
        description.lfWeight = FW_BOLD;
        mTitleFont = CreateFontIndirectW(&description);
    }

    LPCWSTR text = title != nullptr ? title : u"";
    if (m_hWnd != nullptr) {
        SetWindowText(text);
    } else {
        const RECT nowhere{};
        // The empty rectangle is enough, as UpdatePosition gives the window its size below.
        // kTopmost is read here alone, so it has no effect on a window that exists already.
        const DWORD exStyle = WS_EX_TOOLWINDOW | ((options & kTopmost) ? WS_EX_TOPMOST : 0);
        if (ATL::CWindowImpl<CBalloonHelp>::Create(parent, &nowhere, text, WS_POPUP, exStyle) == nullptr)
            return false;
    }
    // Both holders must exist before UpdatePosition, since measuring the content dereferences
    // them.
    mTooltipTheme = std::make_unique<ThemeDataHolder>(m_hWnd, u"TOOLTIP");
    mTextStyleTheme = std::make_unique<ThemeDataHolder>(m_hWnd, u"TEXTSTYLE");

    UpdatePosition();

    // This position is the reference that IsMouseInTolerance measures from, so the balloon closes
    // on movement since now and not on where it happens to stand.
    GetCursorPos(&mCursorAtCreate);
    SetCapture();
    if (mAutoCloseMs != 0)
        SetTimer(kAutoCloseTimer, static_cast<UINT>(mAutoCloseMs));

    // Layout, capture and the auto-close timer are in place by now; this option leaves out nothing
    // but the showing.
    if (options & kDoNotShow)
        return true;
    // A failed animation falls back to plain showing. SW_SHOWNA shows the window without
    // activating it.
    if ((options & kShowInstantly) || !TooltipsFade() || !AnimateWindow(mFadeTimeMs, AW_BLEND))
        ShowWindow(SW_SHOWNA);
    UpdateWindow();
    return true;
}

void CBalloonHelp::SetAnchorWindow(HWND window)
{
    if (!::IsWindow(window))
        return;
    RECT rect{};
    ::GetWindowRect(window, &rect);
    // The centre is taken once and the window itself is not remembered, so the balloon does not
    // follow when that window moves. A rectangle from 100 to 300 across puts the stem at x = 200.
    mAnchorPoint = {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    mAnchorOffset = {};
    mAnchorWindow = nullptr;
    UpdatePosition();
}

void CBalloonHelp::SetStockIcon(SHSTOCKICONID id)
{
    // The old icon goes before the new one is asked for, so that a failure leaves no icon instead
    // of the previous one.
    if (mIconList != nullptr) {
        ImageList_Destroy(mIconList);
        mIconList = nullptr;
    }
    SHSTOCKICONINFO info{};
    info.cbSize = sizeof(info);
    if (FAILED(SHGetStockIconInfo(id, SHGSI_ICON | SHGSI_LARGEICON, &info)) || info.hIcon == nullptr)
        return;
    RenderIcon(info.hIcon);
    // The shell hands over ownership of the icon with SHGSI_ICON. RenderIcon has drawn it into a
    // bitmap, so it is no longer needed.
    DestroyIcon(info.hIcon);
}

void CBalloonHelp::SetIconResource(LPCWSTR name)
{
    if (mIconList != nullptr) {
        ImageList_Destroy(mIconList);
        mIconList = nullptr;
    }
    // A null module makes LoadImageW look among the system's icons. With LR_SHARED the system
    // keeps ownership, so the icon is not destroyed here.
    auto icon = static_cast<HICON>(LoadImageW(nullptr, name, IMAGE_ICON, 16, 16, LR_SHARED));
    if (icon != nullptr)
        RenderIcon(icon);
}

void CBalloonHelp::RenderIcon(HICON icon)
{
    // The final size follows the monitor: 16 pixels at 96 dpi, 24 at 144 dpi.
    const VYR::DpiPair dpi = VYR::GetWindowMonitorDpi(m_hWnd);
    const int width = 16 * dpi.horizontal / 96;
    const int height = 16 * dpi.vertical / 96;
    // The background colour does two jobs: the icon's soft edges blend into it while shrinking,
    // and it is the mask colour that becomes transparent afterwards. An icon made before
    // mBackground changes keeps edges of the old colour.
    const COLORREF background = BackgroundColour();

    HDC screen = ::GetDC(nullptr);
    HDC large = CreateCompatibleDC(screen);
    HDC small = CreateCompatibleDC(screen);
    // The bitmaps are made compatible with the screen and not with the memory contexts, which
    // start out with a monochrome bitmap and would yield monochrome ones.
    HBITMAP largeBitmap = CreateCompatibleBitmap(screen, 32, 32);
    HBITMAP smallBitmap = CreateCompatibleBitmap(screen, width, height);
    ::ReleaseDC(nullptr, screen);
    HGDIOBJ oldLarge = SelectObject(large, largeBitmap);
    HGDIOBJ oldSmall = SelectObject(small, smallBitmap);

    HBRUSH brush = CreateSolidBrush(background);
    const RECT whole{0, 0, 32, 32};
    FillRect(large, &whole, brush);
    DeleteObject(brush);
    DrawIconEx(large, 0, 0, icon, 32, 32, 0, nullptr, DI_NORMAL);
    // HALFTONE averages source pixels, where the default mode would drop whole rows and columns.
    SetStretchBltMode(small, HALFTONE);
    StretchBlt(small, 0, 0, width, height, large, 0, 0, 32, 32, SRCCOPY);

    // Both bitmaps must leave their contexts first: a selected bitmap cannot be deleted, nor
    // should it be handed to the image list.
    SelectObject(large, oldLarge);
    SelectObject(small, oldSmall);
    DeleteDC(large);
    DeleteDC(small);
    DeleteObject(largeBitmap);
    SetIconBitmap(smallBitmap, background);
    DeleteObject(smallBitmap);
}

void CBalloonHelp::SetIconBitmap(HBITMAP bitmap, COLORREF maskColour)
{
    BITMAP description{};
    // A handle that is no bitmap leaves the present icon as it is.
    if (GetObjectW(bitmap, sizeof(description), &description) == 0)
        return;
    if (mIconList != nullptr)
        ImageList_Destroy(mIconList);
    mIconList = ImageList_Create(description.bmWidth, description.bmHeight, ILC_COLOR24 | ILC_MASK, 1, 0);
    if (mIconList != nullptr)
        ImageList_AddMasked(mIconList, bitmap, maskColour);
    // The icon's size counts in the title line, so the balloon is measured and placed again.
    UpdatePosition();
}

SIZE CBalloonHelp::CalcClientSize()
{
    // Measures with the same layout methods that paint, with drawing switched off, so the two
    // agree. mWorkArea must be current, as it bounds the title and sets the content's wrapping
    // width.
    HDC dc = ::GetDC(m_hWnd);
    const RECT bounds{0, 0, mWorkArea.right - mWorkArea.left, mWorkArea.bottom - mWorkArea.top};
    const SIZE title = LayoutTitle(dc, bounds, false);
    const SIZE content = LayoutContent(dc, 0, false);
    ::ReleaseDC(m_hWnd, dc);
    LONG width = std::max(title.cx, content.cx);
    if (mMinWidth > 0)
        width = std::max<LONG>(width, mMinWidth);
    // The margin separates title and content: a title of 16 and a content of 40 need 8 + 16 + 40 =
    // 64 at a margin of 8.
    return {width, mMargin + title.cy + content.cy};
}

void CBalloonHelp::UpdatePosition()
{
    if (m_hWnd == nullptr)
        return;
    // While an anchor window is alive, the point is worked out afresh from its top left corner
    // plus the offset; once it is gone, the last point stays in force.
    if (::IsWindow(mAnchorWindow)) {
        RECT anchorRect{};
        ::GetWindowRect(mAnchorWindow, &anchorRect);
        mAnchorPoint = {anchorRect.left + mAnchorOffset.x, anchorRect.top + mAnchorOffset.y};
    }
    // An empty rectangle at the anchor selects the monitor the anchor is on, or the nearest one
    // when it lies outside them all.
    const RECT at{mAnchorPoint.x, mAnchorPoint.y, mAnchorPoint.x, mAnchorPoint.y};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    GetMonitorInfoW(MonitorFromRect(&at, MONITOR_DEFAULTTONEAREST), &monitor);
    mWorkArea = monitor.rcWork;

    // The client size plus the margins and the stem: 3 margins in height, as the client area
    // holds one margin between title and content.
    const SIZE client = CalcClientSize();
    // OnNcCalcSize takes off the same amounts again, so the two must change together. A client
    // area of 184 x 64 with margin 8 and stem 20 gives a window of 200 x 100.
    const SIZE size{client.cx + 2 * mMargin, client.cy + 2 * mMargin + mStemHeight};
    // Must be stored before SetWindowPos, whose WM_NCCALCSIZE reads the quadrant from it to learn
    // on which side the stem's space lies.
    mPlacement =
        PlaceBalloon({size, mStemHeight, mMargin, mAnchorPoint, mWorkArea, (mOptions & kStemFollowsShift) != 0});
    const RECT& window = mPlacement.window;
    // The frame changes with the stem's side even when the size stays.
    SetWindowPos(nullptr, window.left, window.top, size.cx, size.cy, SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    // Filled once, by the first layout, unless the caller set a rectangle. Later moves of the
    // balloon leave it alone.
    if (IsRectEmpty(&mKeepOpenRect))
        mKeepOpenRect = window;
    UpdateRegion(mPlacement);
}

void CBalloonHelp::CloseBalloon()
{
    if (m_hWnd == nullptr)
        return;
    if (!(mOptions & kCloseInstantly) && TooltipsFade())
        AnimateWindow(mFadeTimeMs, AW_HIDE | AW_BLEND);
    // Posted and not sent: the window, and with kDeleteThisOnClose the object, outlives the
    // handler that is running now.
    PostMessage(WM_CLOSE);
}

bool CBalloonHelp::IsMouseInTolerance(POINT screen)
{
    if (mOptions & kKeepOpenInTolerance) {
        RECT around{};
        GetWindowRect(&around);
        InflateRect(&around, mMouseTolerance, mMouseTolerance);
        // The band is stretched up or down to the cursor's starting height, so the way from there
        // to the balloon counts as inside. PtInRect leaves out the bottom edge, hence the 1 added
        // below.
        around.top = std::min(around.top, mCursorAtCreate.y);
        around.bottom = std::max(around.bottom, mCursorAtCreate.y + 1);
        if (PtInRect(&around, screen))
            return true;
    }
    // With a tolerance of 3 and a start at x = 100, 97 to 103 keeps the balloon open and 104 does
    // not.
    return std::abs(screen.x - mCursorAtCreate.x) <= mMouseTolerance &&
           std::abs(screen.y - mCursorAtCreate.y) <= mMouseTolerance;
}

RECT CBalloonHelp::CloseButtonRect()
{
    RECT client{};
    GetClientRect(&client);
    // The size is the one CloseButtonSize stored when the title was last laid out.
    const SIZE size = mCloseButtonSize;
    // Right wins when both sides are set, and it is also the place when neither is.
    if ((mLayout & BalloonLayout::kCloseButtonLeft) && !(mLayout & BalloonLayout::kCloseButtonRight))
        return {client.left, client.top, client.left + size.cx, client.top + size.cy};
    return {client.right - size.cx, client.top, client.right, client.top + size.cy};
}

bool CBalloonHelp::CheckMouse(POINT client)
{
    if (mOptions & kCloseOnMouseMove) {
        POINT cursor{};
        GetCursorPos(&cursor);
        // With kKeepOpenRectOnly the rectangle alone decides, and an empty one closes at once.
        // Otherwise the virtual IsMouseInTolerance has the say.
        const bool close = (mOptions & kKeepOpenRectOnly)
                               ? IsRectEmpty(&mKeepOpenRect) || !PtInRect(&mKeepOpenRect, cursor)
                               : !IsMouseInTolerance(cursor);
        if (close) {
            CloseBalloon();
            return false;
        }
    }
    if (mOptions & kCloseButton) {
        const RECT button = CloseButtonRect();
        UINT state = DFCS_FLAT;
        if (PtInRect(&button, client)) {
            // Once the mouse leaves, no further move may arrive, so the timer checks again after
            // 100 ms and puts the button back to its normal look.
            SetTimer(kMouseCheckTimer, kMouseCheckMs);
            state = DFCS_HOT | (mCloseButtonPressed ? DFCS_PUSHED : 0);
        }
        // Redrawing just on a change keeps the button from flickering at every mouse move.
        if (state != mCloseButtonState) {
            mCloseButtonState = state;
            RedrawCloseButton();
        }
    }
    if (mOptions & kClickableLink) {
        const bool overLink = !IsRectEmpty(&mLinkRect) && PtInRect(&mLinkRect, client);
        SetCursor(LoadCursorW(nullptr, overLink ? IDC_HAND : IDC_ARROW));
    }
    return true;
}

bool CBalloonHelp::PassPressOn(UINT message, WPARAM keys, POINT client)
{
    // With an address the release anywhere opens it; without the capture the press came to
    // the balloon itself.
    if (!mAddress.IsEmpty() || ::GetCapture() != m_hWnd)
        return false;
    POINT screen = client;
    ClientToScreen(&screen);
    HWND target = ::WindowFromPoint(screen);
    if (target == nullptr || target == m_hWnd)
        return false;
    // A press within the rectangle that keeps the balloon open is one on the window the balloon
    // explains: it stays with the balloon, so that window does not open a second one over it.
    if ((mOptions & kKeepOpenRectOnly) && !IsRectEmpty(&mKeepOpenRect) && PtInRect(&mKeepOpenRect, screen))
        return false;
    // Released before the messages below, so that the target can take the capture itself.
    ReleaseCapture();
    // As the press would have come without the capture: activation asked first, then the cursor.
    HWND topLevel = target;
    while ((static_cast<DWORD>(::GetWindowLongW(topLevel, GWL_STYLE)) & WS_CHILD) && ::GetParent(topLevel) != nullptr)
        topLevel = ::GetParent(topLevel);
    const auto hit = static_cast<WORD>(
        ::SendMessageW(target, WM_NCHITTEST, 0, MAKELPARAM(static_cast<WORD>(screen.x), static_cast<WORD>(screen.y))));
    const LRESULT activate = ::SendMessageW(target, WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(topLevel),
                                            MAKELPARAM(hit, static_cast<WORD>(message)));
    // The two "eat" answers mean that the target wants the press dropped. It may also have
    // destroyed itself while answering.
    if (activate != MA_ACTIVATEANDEAT && activate != MA_NOACTIVATEANDEAT && ::IsWindow(target)) {
        ::SendMessageW(target, WM_SETCURSOR, reinterpret_cast<WPARAM>(target),
                       MAKELPARAM(hit, static_cast<WORD>(message)));
        POINT local = screen;
        ::ScreenToClient(target, &local);
        ::SendMessageW(target, message, keys, MAKELPARAM(static_cast<WORD>(local.x), static_cast<WORD>(local.y)));
    }
    // The window under the mouse may hold it now: the mouse check runs on the timer.
    if (::IsWindow(m_hWnd) && (mOptions & kCloseOnMouseMove))
        SetTimer(kMouseCheckTimer, kMouseCheckMs);
    return true;
}

void CBalloonHelp::RedrawCloseButton()
{
    HDC dc = ::GetDC(m_hWnd);
    const RECT button = CloseButtonRect();
    FillClientBackground(dc, button);
    DrawCloseButton(dc, button);
    ::ReleaseDC(m_hWnd, dc);
}

LRESULT CBalloonHelp::OnDestroy(UINT, WPARAM, LPARAM, BOOL&)
{
    // Only our own: another window may have taken the capture since.
    if (GetCapture() == m_hWnd)
        ReleaseCapture();
    return 0;
}

LRESULT CBalloonHelp::OnEraseBackground(UINT, WPARAM, LPARAM, BOOL&)
{
    return 1; // the paint covers the client area
}

LRESULT CBalloonHelp::OnNcCalcSize(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    // The first rectangle of either form is the window's on entry and the client's on return.
    RECT* rect = wParam ? &reinterpret_cast<NCCALCSIZE_PARAMS*>(lParam)->rgrc[0] : reinterpret_cast<RECT*>(lParam);
    InflateRect(rect, -mMargin, -mMargin);
    if (StemPointsUp(mPlacement.quadrant))
        rect->top += mStemHeight;
    else
        rect->bottom -= mStemHeight;
    // The window is created with an empty rectangle, which the margins turn inside out; the clamps
    // make it an empty client area instead.
    rect->right = std::max(rect->right, rect->left);
    rect->bottom = std::max(rect->bottom, rect->top);
    return 0;
}

LRESULT CBalloonHelp::OnMouseMove(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    CheckMouse(PointOf(lParam));
    return 0;
}

LRESULT CBalloonHelp::OnCaptureChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    // Losing the capture cancels a press on the button, so a later release elsewhere cannot count
    // as a click.
    if (mOptions & kCloseButton) {
        mCloseButtonPressed = false;
        mCloseButtonState = DFCS_FLAT;
        RedrawCloseButton();
    }
    return 0;
}

LRESULT CBalloonHelp::OnThemeChanged(UINT, WPARAM, LPARAM, BOOL&)
{
    // Each holder has its own try, so that a failure in one does not keep the other from being
    // renewed.
    for (ThemeDataHolder* holder : {mTooltipTheme.get(), mTextStyleTheme.get()}) {
        if (holder == nullptr)
            continue;
        try {
            holder->Close();
            if (ThemedText())
                holder->Get();
        } catch (const XVYR&) {
            // On the error line; the next paint draws classic or tries again.
        }
    }
    // Sizes, shape and look follow the new theme.
    UpdatePosition();
    RedrawWindow(m_hWnd, nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_ERASE);
    return 0;
}

LRESULT CBalloonHelp::OnActivateApp(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    if (!wParam && (mOptions & kCloseOnDeactivate))
        CloseBalloon();
    return 0;
}

LRESULT CBalloonHelp::OnMouseActivate(UINT, WPARAM, LPARAM, BOOL&)
{
    // Clicks on the balloon leave the activation where it is.
    return MA_NOACTIVATE;
}

LRESULT CBalloonHelp::OnTimer(UINT, WPARAM wParam, LPARAM, BOOL& handled)
{
    if (wParam == kMouseCheckTimer) {
        // Stopped before the check, because CheckMouse may start the same timer again while the
        // mouse is on the close button.
        KillTimer(kMouseCheckTimer);
        POINT cursor{};
        GetCursorPos(&cursor);
        ScreenToClient(&cursor);
        // Without the capture the balloon hears no moves beside it: the timer watches instead.
        if (CheckMouse(cursor) && ::GetCapture() != m_hWnd && (mOptions & kCloseOnMouseMove))
            SetTimer(kMouseCheckTimer, kMouseCheckMs);
    } else if (wParam == kAutoCloseTimer) {
        KillTimer(kAutoCloseTimer);
        CloseBalloon();
    } else {
        handled = FALSE;
    }
    return 0;
}

LRESULT CBalloonHelp::OnLeftButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    const POINT point = PointOf(lParam);
    // Comes before passing the press on: with this option a press beside the balloon closes it too
    // and goes no further.
    if (mOptions & kCloseOnClick) {
        CloseBalloon();
        return 0;
    }
    if (PassPressOn(message, wParam, point))
        return 0;
    const RECT button = CloseButtonRect();
    if ((mOptions & kCloseButton) && PtInRect(&button, point)) {
        mCloseButtonPressed = true;
        // Takes the capture in case it was lost, so that the release is heard even when the mouse
        // leaves the balloon first.
        SetCapture();
        CheckMouse(point);
    } else if ((mOptions & kClickableLink) && !IsRectEmpty(&mLinkRect) && PtInRect(&mLinkRect, point)) {
        SetCapture();
        CheckMouse(point);
    }
    return 0;
}

LRESULT CBalloonHelp::OnOtherButtonDown(UINT message, WPARAM wParam, LPARAM lParam, BOOL&)
{
    PassPressOn(message, wParam, PointOf(lParam));
    return 0;
}

LRESULT CBalloonHelp::OnLeftButtonUp(UINT, WPARAM, LPARAM lParam, BOOL&)
{
    const POINT point = PointOf(lParam);
    if ((mOptions & kCloseButton) && mCloseButtonPressed) {
        // ReleaseCapture sends WM_CAPTURECHANGED at once, which clears the pressed flag; the
        // branch was chosen before that.
        ReleaseCapture();
        mCloseButtonPressed = false;
        const RECT button = CloseButtonRect();
        if (PtInRect(&button, point))
            CloseBalloon();
        return 0;
    }
    // A link takes precedence over an address: with both set, a release beside the link opens
    // nothing.
    if ((mOptions & kClickableLink) && !IsRectEmpty(&mLinkRect)) {
        ReleaseCapture();
        if (PtInRect(&mLinkRect, point)) {
            CloseBalloon();
            // The object is still alive here, since the close was merely posted.
            if (mOnLinkClick)
                mOnLinkClick();
        }
        return 0;
    }
    if (!mAddress.IsEmpty()) {
        CloseBalloon();
        ShellExecuteW(m_hWnd, nullptr, mAddress.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
    }
    return 0;
}

} // namespace WTL
