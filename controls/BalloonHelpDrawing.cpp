// The balloon's looks: title and content, the close button, the frame and the window region,
// themed where the user's visual style applies and classic otherwise. A theme call that fails
// raises XVYR, which is caught right there and the classic way taken instead.
#include "controls/BalloonHelp.h"

#include "base/XVYR.h"
#include "controls/MonitorDpi.h"
#include "controls/SystemVersionInfo.h"
#include "controls/ThemeDataHolder.h"
#include "controls/Theming.h"
#include "controls/UxThemeDLL.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/Blit.h"
#include "platform/gdi/Brushes.h"
#include "platform/gdi/CoordinateMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/FrameControl.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Pens.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/Text.h"

#include <algorithm>

namespace WTL {

namespace {

using VYRLinkingUtils::UxThemeDLL;

constexpr COLORREF kLinkColour = RGB(0, 0, 0x84);

// Turns a failed theme call into the exception that the surrounding try block answers with the
// classic way.
void Check(HRESULT result, const char16_t* message)
{
    if (FAILED(result))
        throw XVYR(VYR::String(message));
}

// Title and content keep their alignments in one layout value, at different shifts. Any value but
// 1 and 2 means left.
UINT Alignment(DWORD layout, int shift)
{
    switch ((layout >> shift) & BalloonLayout::kAlignMask) {
    case 1:
        return DT_CENTER;
    case 2:
        return DT_RIGHT;
    default:
        return DT_LEFT;
    }
}

// The theme's stem state for each quadrant: pointing up or down, along its right or left wall.
int StemState(BalloonQuadrant quadrant)
{
    switch (quadrant) {
    case BalloonQuadrant::UpperRight:
        return TTBSS_POINTINGUPRIGHTWALL;
    case BalloonQuadrant::UpperLeft:
        return TTBSS_POINTINGUPLEFTWALL;
    case BalloonQuadrant::LowerLeft:
        return TTBSS_POINTINGDOWNLEFTWALL;
    case BalloonQuadrant::LowerRight:
        // Leaves the switch for the return below, which also serves a value outside the
        // enumeration.
        break;
    }
    return TTBSS_POINTINGDOWNRIGHTWALL;
}

int CloseButtonThemeState(UINT frameState)
{
    // CheckMouse sets the hot and pushed bits together while the button is held down, so pushed
    // has to be tested first.
    if (frameState & DFCS_PUSHED)
        return TTCS_PRESSED;
    return (frameState & DFCS_HOT) ? TTCS_HOT : TTCS_NORMAL;
}

// A COLORREF holds red at shift 0, green at 8 and blue at 16.
BYTE Channel(COLORREF colour, int shift)
{
    return static_cast<BYTE>((colour >> shift) & 0xFF);
}

void FrameWith(HDC dc, HRGN region, COLORREF colour, int dx, int dy)
{
    HBRUSH brush = CreateSolidBrush(colour);
    // The region is moved for the drawing and moved back after it, because the caller's mRegion is
    // used again for the next frame.
    OffsetRgn(region, dx, dy);
    FrameRgn(dc, region, brush, 2, 2);
    OffsetRgn(region, -dx, -dy);
    DeleteObject(brush);
}

} // namespace

bool CBalloonHelp::ThemedText() const
{
    return VYR::IsThemingActive();
}

bool CBalloonHelp::ThemedFrame() const
{
    // Major version 5 gets themed text within a classic frame; the themed frame starts with
    // version 6.
    return ThemedText() && VYR::GetSystemVersionInfo().majorVersion > 5;
}

COLORREF CBalloonHelp::ForegroundColour() const
{
    // The value set here is what remains when the translation fails: black for the text, as white
    // is for the background.
    COLORREF colour = 0;
    OleTranslateColor(mForeground, nullptr, &colour);
    return colour;
}

COLORREF CBalloonHelp::BackgroundColour() const
{
    COLORREF colour = RGB(255, 255, 255);
    OleTranslateColor(mBackground, nullptr, &colour);
    return colour;
}

RECT CBalloonHelp::ClientRectInWindow() const
{
    RECT window{};
    RECT client{};
    POINT origin{0, 0};
    ::GetWindowRect(m_hWnd, &window);
    ::GetClientRect(m_hWnd, &client);
    ::ClientToScreen(m_hWnd, &origin);
    // Window and client origin are both taken in screen coordinates, and their difference is the
    // frame's share: a window at (500, 300) whose client area starts at (508, 328) gives an offset
    // of (8, 28).
    OffsetRect(&client, origin.x - window.left, origin.y - window.top);
    return client;
}

SIZE CBalloonHelp::CloseButtonSize()
{
    // Set back to the classic size first, so that a theme that has gone or fails does not leave
    // its old size behind. CloseButtonRect reads the stored value, so this has to run before it.
    mCloseButtonSize = {14, 14};
    if (ThemedText()) {
        try {
            SIZE size{};
            Check(UxThemeDLL::GetThemePartSize(mTooltipTheme->Get(), nullptr, TTP_CLOSE, TTCS_NORMAL, nullptr, TS_TRUE,
                                               &size),
                  u"Error calling UxThemeDLL::GetThemePartSize().");
            mCloseButtonSize = size;
        } catch (const XVYR&) {
        }
    }
    return mCloseButtonSize;
}

SIZE CBalloonHelp::LayoutTitle(HDC dc, RECT rect, bool draw)
{
    // The size adds up what the line needs while the by-value rectangle shrinks to the room left
    // for the text. An icon 16 wide, a button 14 wide, two margins of 8 and a text of 120 make
    // 166; the height is that of the tallest part.
    SIZE size{0, 0};
    if (mIconList != nullptr) {
        int width = 0;
        int height = 0;
        ImageList_GetIconSize(mIconList, &width, &height);
        int x = rect.left;
        // The icon takes its side first, so a button on the same side narrows the text's room
        // further.
        if (mLayout & BalloonLayout::kIconRight) {
            x = rect.right - width;
            rect.right -= width + mMargin;
        } else {
            rect.left += width + mMargin;
        }
        size = {width, height};
        if (draw) {
            // Two pixels down at 96 dpi, three at 144.
            const int y = 2 * VYR::GetWindowMonitorDpi(m_hWnd).vertical / 96;
            ImageList_DrawEx(mIconList, 0, dc, x, y, 0, 0, BackgroundColour(), CLR_NONE, ILD_NORMAL);
        }
    }
    if (mOptions & BalloonOption::kCloseButton) {
        const SIZE button = CloseButtonSize();
        size.cx += button.cx;
        size.cy = std::max(size.cy, button.cy);
        // The room is taken from the side where CloseButtonRect puts the button. Right is tested
        // first in both places and the two must agree, or the text would run under the button.
        if (mLayout & BalloonLayout::kCloseButtonRight)
            rect.right -= button.cx + mMargin;
        else if (mLayout & BalloonLayout::kCloseButtonLeft)
            rect.left += button.cx + mMargin;
        if (draw)
            DrawCloseButton(dc, CloseButtonRect());
    }

    // The title is read back from the window's own text. The buffer holds 254 characters and the
    // terminator, so a longer title is cut.
    WCHAR text[255] = {};
    const int length = GetWindowText(text, 255);
    // Without a title the icon and the button still determine the line's size, but no margins for
    // text are added.
    if (length <= 0)
        return size;
    HGDIOBJ oldFont = SelectObject(dc, mTitleFont);
    // The text keeps a margin from the icon and from the close button, as it is drawn; one
    // margin for both would cut a title wider than the content.
    if (mIconList != nullptr)
        size.cx += mMargin;
    if (mOptions & BalloonOption::kCloseButton)
        size.cx += mMargin;
    const UINT flags =
        DT_SINGLELINE | DT_NOPREFIX | DT_EXPANDTABS | Alignment(mLayout, BalloonLayout::kTitleAlignShift);
    RECT extent = rect;
    bool measured = false;
    if (ThemedText()) {
        try {
            Check(UxThemeDLL::GetThemeTextExtent(mTooltipTheme->Get(), dc, TTP_BALLOONTITLE, 0, text, length, flags,
                                                 &rect, &extent),
                  u"Error calling UxThemeDLL::GetThemeTextExtent().");
            measured = true;
        } catch (const XVYR&) {
            // The failed call may have written to the extent, and DrawTextW needs the full
            // rectangle as its starting point.
            extent = rect;
        }
    }
    // DT_CALCRECT makes DrawTextW measure without drawing.
    if (!measured)
        DrawTextW(dc, text, length, &extent, flags | DT_CALCRECT);
    size.cx += extent.right - extent.left;
    size.cy = std::max(size.cy, extent.bottom - extent.top);

    if (draw) {
        bool drawn = false;
        if (ThemedText()) {
            try {
                Check(UxThemeDLL::DrawThemeText(mTooltipTheme->Get(), dc, TTP_BALLOONTITLE, 0, text, length, flags, 0,
                                                &rect),
                      u"Error calling UxThemeDLL::DrawThemeText().");
                drawn = true;
            } catch (const XVYR&) {
            }
        }
        // Text colour and background mode are set just for the classic way; a theme brings its own
        // colour.
        if (!drawn) {
            SetTextColor(dc, ForegroundColour());
            SetBkMode(dc, TRANSPARENT);
            DrawTextW(dc, text, length, &rect, flags);
        }
    }
    SelectObject(dc, oldFont);
    return size;
}

SIZE CBalloonHelp::LayoutContent(HDC dc, int top, bool draw)
{
    if (mContent.IsEmpty() && mLinkText.IsEmpty())
        return {0, 0};
    // Half the work area, rounded up: 1920 pixels give 960. Measuring and drawing use this same
    // width, so the lines break at the same words in both.
    const int width = (mWorkArea.right - mWorkArea.left + 1) / 2;
    const UINT flags =
        DT_WORDBREAK | DT_NOPREFIX | DT_EXPANDTABS | Alignment(mLayout, BalloonLayout::kContentAlignShift);
    HGDIOBJ oldFont = SelectObject(dc, mContentFont);
    SetBkMode(dc, TRANSPARENT);

    // Measures and, when drawing, draws one text at `y`; answers its extent and whether the
    // theme drew it.
    auto layOut = [&](const VYR::String& text, int y, ThemeDataHolder& theme, int part, int state,
                      COLORREF classicColour, bool& themed) {
        themed = false;
        // An empty text takes no height, so a link without content starts right at the top.
        if (text.IsEmpty())
            return RECT{0, y, 0, y};
        const int length = static_cast<int>(text.Length());
        // The height is practically unlimited, so that the text wraps at the width and is not cut
        // at the bottom.
        const RECT bounds{0, y, width, y + 0x7FFF};
        RECT extent = bounds;
        bool measured = false;
        if (ThemedText()) {
            try {
                Check(UxThemeDLL::GetThemeTextExtent(theme.Get(), dc, part, state, text.c_str(), length, flags, &bounds,
                                                     &extent),
                      u"Error calling UxThemeDLL::GetThemeTextExtent().");
                measured = true;
            } catch (const XVYR&) {
                extent = bounds;
            }
        }
        if (!measured)
            DrawTextW(dc, text.c_str(), length, &extent, flags | DT_CALCRECT);
        // The measuring pass ends here, before anything is drawn.
        if (!draw)
            return extent;
        RECT target{0, y, width, extent.bottom};
        if (ThemedText()) {
            try {
                Check(UxThemeDLL::DrawThemeText(theme.Get(), dc, part, state, text.c_str(), length, flags, 0, &target),
                      u"Error calling UxThemeDLL::DrawThemeText().");
                themed = true;
            } catch (const XVYR&) {
            }
        }
        if (!themed) {
            SetTextColor(dc, classicColour);
            DrawTextW(dc, text.c_str(), length, &target, flags);
        }
        return extent;
    };

    bool themed = false;
    // The flag is overwritten by the link's call below; what is left tells whether the theme drew
    // the link, which the underline depends on.
    const RECT content = layOut(mContent, top, *mTooltipTheme, TTP_BALLOON, 1, ForegroundColour(), themed);
    const RECT link =
        layOut(mLinkText, content.bottom, *mTextStyleTheme, TEXT_HYPERLINKTEXT, TS_HYPERLINK_HOT, kLinkColour, themed);
    // The link's rectangle is kept from the drawing pass alone. CalcClientSize measures with a top
    // of 0, which would place the link too high. Until the first paint the rectangle is empty and
    // the mouse code sees no link.
    if (draw && !mLinkText.IsEmpty()) {
        mLinkRect = link;
        if (!themed) {
            // The classic link is underlined by a line of its colour along the text's bottom.
            HPEN pen = CreatePen(PS_SOLID, 1, kLinkColour);
            HGDIOBJ oldPen = SelectObject(dc, pen);
            // One pixel above the bottom, because the extent's bottom edge lies just outside the
            // text.
            MoveToEx(dc, link.left, link.bottom - 1, nullptr);
            LineTo(dc, link.right, link.bottom - 1);
            // The pen must be out of the context before it can be deleted.
            SelectObject(dc, oldPen);
            DeleteObject(pen);
        }
    }
    SelectObject(dc, oldFont);
    // The width is that of the wider text and the heights add up, as the link stands below the
    // content.
    return {std::max(content.right - content.left, link.right - link.left),
            (content.bottom - content.top) + (link.bottom - link.top)};
}

void CBalloonHelp::DrawCloseButton(HDC dc, const RECT& rect)
{
    if (ThemedText()) {
        try {
            Check(UxThemeDLL::DrawThemeBackground(mTooltipTheme->Get(), dc, TTP_CLOSE,
                                                  CloseButtonThemeState(mCloseButtonState), &rect, nullptr),
                  u"Error calling UxThemeDLL::DrawThemeBackground().");
            // Once the theme has drawn the button the classic one must not cover it.
            return;
        } catch (const XVYR&) {
        }
    }
    RECT face = rect;
    // The classic button shows a press but not the mouse hovering over it, since the hot bit is
    // masked out.
    DrawFrameControl(dc, &face, DFC_CAPTION, DFCS_CAPTIONCLOSE | DFCS_FLAT | (mCloseButtonState & DFCS_PUSHED));
}

void CBalloonHelp::FillClientBackground(HDC dc, const RECT& rect)
{
    if (ThemedFrame() && mThemedStem != nullptr) {
        // The balloon's own background under the client area, so that what is drawn again is
        // not drawn over itself.
        try {
            // The stored body is in window coordinates, while this context starts at the client
            // corner. With the client area at (8, 28), a body starting at (0, 21) moves to (-8,
            // -7), so the pattern joins the one DrawFrame paints around it. The passed rectangle
            // clips the drawing to the part wanted.
            RECT body = mThemedStem->body;
            const RECT client = ClientRectInWindow();
            OffsetRect(&body, -client.left, -client.top);
            Check(UxThemeDLL::DrawThemeBackground(mTooltipTheme->Get(), dc, TTP_BALLOON, 1, &body, &rect),
                  u"Error calling UxThemeDLL::DrawThemeBackground()");
            return;
        } catch (const XVYR&) {
        }
    }
    HBRUSH brush = CreateSolidBrush(BackgroundColour());
    FillRect(dc, &rect, brush);
    DeleteObject(brush);
}

void CBalloonHelp::DrawClient(HDC dc)
{
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // Must come first, since WM_ERASEBKGND paints nothing and the texts are drawn transparently.
    FillClientBackground(dc, client);
    const SIZE title = LayoutTitle(dc, client, true);
    // The same margin that CalcClientSize counts: a title of 16 puts the content at 24, and 40
    // pixels of content end at 64, the measured height.
    LayoutContent(dc, title.cy + mMargin, true);
}

void CBalloonHelp::DrawFrame(HDC dc)
{
    RECT window{};
    ::GetWindowRect(m_hWnd, &window);
    // Moves the rectangle to (0, 0), as the context's origin is the window's corner.
    OffsetRect(&window, -window.left, -window.top);
    const RECT client = ClientRectInWindow();
    // The clipping below has to be undone before returning, because OnPrint goes on to draw the
    // client area in the same context.
    const int saved = SaveDC(dc);
    ExcludeClipRect(dc, client.left, client.top, client.right, client.bottom);

    bool themed = false;
    if (ThemedFrame() && mThemedStem != nullptr) {
        try {
            HTHEME theme = mTooltipTheme->Get();
            // Body and stem count as one: if either call fails, the classic frame is painted over
            // whatever was drawn.
            Check(UxThemeDLL::DrawThemeBackground(theme, dc, TTP_BALLOON, 1, &mThemedStem->body, nullptr),
                  u"Error calling UxThemeDLL::DrawThemeBackground()");
            Check(UxThemeDLL::DrawThemeBackground(theme, dc, TTP_BALLOONSTEM, StemState(mThemedStem->quadrant),
                                                  &mThemedStem->stem, nullptr),
                  u"Error calling UxThemeDLL::DrawThemeBackground()");
            themed = true;
        } catch (const XVYR&) {
        }
    }
    if (!themed && mRegion != nullptr) {
        const COLORREF background = BackgroundColour();
        const COLORREF foreground = ForegroundColour();
        HBRUSH fill = CreateSolidBrush(background);
        FillRect(dc, &window, fill);
        DeleteObject(fill);
        HBRUSH line = CreateSolidBrush(foreground);
        // A line one pixel wide in the text colour follows the outline of the region, stem
        // included.
        FrameRgn(dc, mRegion, line, 1, 1);
        DeleteObject(line);
        if (mOptions & BalloonOption::kInnerShadow) {
            // A third of the channel plus 170 cannot exceed 85 + 170 = 255, so the cast loses
            // nothing. A background channel of 225 becomes 245.
            auto light = [&](int shift) { return static_cast<BYTE>(Channel(background, shift) / 3 + 170); };
            // One part text colour to two parts background: 0 on 255 gives 0 + 2 * 85 = 170.
            auto dark = [&](int shift) {
                return static_cast<BYTE>(Channel(foreground, shift) / 3 + 2 * (Channel(background, shift) / 3));
            };
            FrameWith(dc, mRegion, RGB(light(0), light(8), light(16)), 1, 1);
            FrameWith(dc, mRegion, RGB(dark(0), dark(8), dark(16)), -1, -1);
        }
    }
    RestoreDC(dc, saved);
}

HRGN CBalloonHelp::MakeClassicRegion(const BalloonPlacement& placement) const
{
    const LONG width = placement.window.right - placement.window.left;
    HRGN region = CreatePolygonRgn(placement.stem, 3, WINDING);
    // The body spans the full width between bodyTop and bodyBottom, and the stem's triangle is
    // joined to it. The corner ellipses are three margins across, 24 pixels at a margin of 8.
    HRGN body = CreateRoundRectRgn(0, placement.bodyTop, width, placement.bodyBottom, 3 * mMargin, 3 * mMargin);
    CombineRgn(region, region, body, RGN_OR);
    DeleteObject(body);
    // The caller owns the region; UpdateRegion keeps it in mRegion.
    return region;
}

HRGN CBalloonHelp::MakeThemedRegion(const BalloonPlacement& placement)
{
    HTHEME theme = mTooltipTheme->Get();
    const int state = StemState(placement.quadrant);
    // Serves when the theme cannot tell the stem's size. This failure is dealt with on the spot,
    // while one in fetching the regions gives up the themed shape altogether.
    SIZE stemSize{21, 21};
    try {
        Check(UxThemeDLL::GetThemePartSize(theme, nullptr, TTP_BALLOONSTEM, state, nullptr, TS_DRAW, &stemSize),
              u"Error calling UxThemeDLL::GetThemePartSize().");
    } catch (const XVYR&) {
        stemSize = {21, 21};
    }
    // The middle one of the stem's three points is its tip.
    const POINT tip = placement.stem[1];
    const bool up = StemPointsUp(placement.quadrant);
    const bool alongRightWall =
        placement.quadrant == BalloonQuadrant::UpperRight || placement.quadrant == BalloonQuadrant::LowerRight;
    ThemedStem stem{};
    stem.quadrant = placement.quadrant;
    // The stem image lies on one side of the tip: with a width of 21 and the tip at x = 100 it
    // covers 79 to 100 along the right wall and 100 to 121 along the left.
    stem.stem.left = alongRightWall ? tip.x - stemSize.cx : tip.x;
    stem.stem.right = stem.stem.left + stemSize.cx;
    stem.stem.top = up ? tip.y : tip.y - mStemHeight;
    stem.stem.bottom = stem.stem.top + stemSize.cy;
    const LONG width = placement.window.right - placement.window.left;
    const LONG height = placement.window.bottom - placement.window.top;
    // The body leaves out the theme's stem height on the side where the stem is: with 21, a stem
    // pointing up lets the body start at y = 21.
    stem.body = up ? RECT{0, stemSize.cy, width, height} : RECT{0, 0, width, height - stemSize.cy};

    HRGN body = nullptr;
    HRGN stemRegion = nullptr;
    Check(UxThemeDLL::GetThemeBackgroundRegion(theme, nullptr, TTP_BALLOON, 1, &stem.body, &body),
          u"Error calling UxThemeDLL::GetThemeBackgroundRegion().");
    if (FAILED(UxThemeDLL::GetThemeBackgroundRegion(theme, nullptr, TTP_BALLOONSTEM, state, &stem.stem, &stemRegion))) {
        // The body's region is already ours and the exception would leave it without an owner.
        DeleteObject(body);
        throw XVYR(VYR::String(u"Error calling UxThemeDLL::GetThemeBackgroundRegion()."));
    }
    CombineRgn(body, body, stemRegion, RGN_OR);
    DeleteObject(stemRegion);
    // Stored last, when both regions exist, so a failure on the way does not leave a half-made
    // stem for the drawing code.
    mThemedStem = std::make_unique<ThemedStem>(stem);
    return body;
}

void CBalloonHelp::UpdateRegion(const BalloonPlacement& placement)
{
    HRGN region = nullptr;
    if (ThemedFrame()) {
        try {
            region = MakeThemedRegion(placement);
        } catch (const XVYR&) {
            // A failure leads to the classic shape below.
            region = nullptr;
        }
    }
    if (region == nullptr) {
        // DrawFrame and FillClientBackground take a stored stem as the sign to draw themed, so it
        // has to go when the shape is classic.
        mThemedStem.reset();
        region = MakeClassicRegion(placement);
    }
    // The old region can be deleted although the window was shaped by it, because the window was
    // given a copy.
    if (mRegion != nullptr)
        DeleteObject(mRegion);
    mRegion = region;

    HRGN current = CreateRectRgn(0, 0, 0, 0);
    // SetWindowRgn redraws the window, so it is left out when the shape has not changed. A window
    // without a region answers ERROR and gets one.
    const bool same = GetWindowRgn(current) != ERROR && EqualRgn(current, region);
    DeleteObject(current);
    if (same)
        return;
    // The window takes its own copy; ours stays for the frame.
    HRGN copy = CreateRectRgn(0, 0, 0, 0);
    CombineRgn(copy, region, nullptr, RGN_COPY);
    // From here on the system owns the copy; it must not be used or deleted any more.
    SetWindowRgn(copy, TRUE);
}

LRESULT CBalloonHelp::OnPaint(UINT, WPARAM wParam, LPARAM, BOOL&)
{
    PAINTSTRUCT paint{};
    // A context in wParam is the caller's to paint on, so BeginPaint and its counterpart at the
    // end are both skipped.
    HDC dc = wParam != 0 ? reinterpret_cast<HDC>(wParam) : BeginPaint(m_hWnd, &paint);
    if (ThemedFrame()) {
        DrawClient(dc);
    } else {
        // Drawn off the screen over the clip box, so that nothing flickers.
        RECT box{};
        GetClipBox(dc, &box);
        const int width = box.right - box.left;
        const int height = box.bottom - box.top;
        if (width > 0 && height > 0) {
            HDC memory = CreateCompatibleDC(dc);
            HBITMAP bitmap = CreateCompatibleBitmap(dc, width, height);
            HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
            // DrawClient works in client coordinates, while the bitmap covers just the clip box.
            // For a box at (40, 10), the client point (40, 10) lands on the bitmap's (0, 0).
            SetViewportOrgEx(memory, -box.left, -box.top, nullptr);
            DrawClient(memory);
            // Reset so that the source coordinates (0, 0) of the copy mean the bitmap's corner
            // again.
            SetViewportOrgEx(memory, 0, 0, nullptr);
            BitBlt(dc, box.left, box.top, width, height, memory, 0, 0, SRCCOPY);
            SelectObject(memory, oldBitmap);
            DeleteObject(bitmap);
            DeleteDC(memory);
        }
    }
    if (wParam == 0)
        EndPaint(m_hWnd, &paint);
    return 0;
}

LRESULT CBalloonHelp::OnNcPaint(UINT, WPARAM, LPARAM, BOOL&)
{
    // This context starts at the window's corner, as DrawFrame expects, and covers the frame as
    // well as the client area.
    HDC dc = GetWindowDC();
    DrawFrame(dc);
    ::ReleaseDC(m_hWnd, dc);
    return 0;
}

LRESULT CBalloonHelp::OnPrint(UINT, WPARAM wParam, LPARAM lParam, BOOL&)
{
    HDC dc = reinterpret_cast<HDC>(wParam);
    const auto flags = static_cast<DWORD>(lParam);
    POINT origin{};
    // Kept so that the caller gets its context back with the origin it had.
    GetViewportOrgEx(dc, &origin);
    if (flags & PRF_NONCLIENT) {
        DrawFrame(dc);
        const RECT client = ClientRectInWindow();
        // Done after the frame, which is drawn from the window's corner. The client area has its
        // own origin, for example (8, 28) further in. Without the frame the caller's origin is
        // taken as the client corner.
        OffsetViewportOrgEx(dc, client.left, client.top, nullptr);
    }
    RECT client{};
    ::GetClientRect(m_hWnd, &client);
    // DrawClient fills the background itself, so a separate fill is needed only when the client
    // area was not asked for.
    if (flags & PRF_CLIENT)
        DrawClient(dc);
    else if (flags & PRF_ERASEBKGND)
        FillClientBackground(dc, client);
    SetViewportOrgEx(dc, origin.x, origin.y, nullptr);
    return 0;
}

} // namespace WTL
