/*
 * Runs a button with a glyph, a text and a delayed tooltip, drawn by the theme library or in a
 * classic look. SetupWindow and EvThemeChanged choose the look by whether a theme opens, and
 * mClassic carries that choice to the mouse and paint code. The input handlers keep mHot, mClicked
 * and the base class's state bits, and painting works from the bits. For the tooltip, a mouse move
 * starts a timer, and EvTimer creates the pop-up and later removes it, unless a click, a key or
 * the mouse's leaving ends it sooner.
 */
#include "controls/TBmpTxtButton.h"

#include "controls/GreyedGlyph.h"
#include "controls/Popup.h"
#include "controls/SystemVersionInfo.h"
#include "controls/UxThemeDLL.h"
#include "hostclient/ModuleInstance.h"
#include "platform/owl/MemoryDC.h"
#include "platform/win32/BitmapResources.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Resource.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <string>

namespace VYRControls {

namespace {

constexpr UINT kTooltipTimer = 1;
constexpr UINT kTooltipTickMs = 500;
// Added to the cursor position: 3 pixels to the left and 19 down.
constexpr POINT kTooltipOffset{-3, 19};
constexpr WPARAM kKeyTab = 0x09; // VK_TAB
constexpr LONG kExtraStyle = 0x0E;

constexpr LPCWSTR kButtonClass = u"BUTTON";
constexpr LPCWSTR kToolbarClass = u"TOOLBAR";

using owl::TGlyphButton;
using VYRLinkingUtils::UxThemeDLL;

// Null stands for the classic look, whether the system version rules themes out or the theme data
// cannot be opened.
HTHEME OpenThemeIfAllowed(HWND window, LPCWSTR themeClass)
{
    return VYR::ThemingGateHolds() ? UxThemeDLL::OpenThemeData(window, themeClass) : nullptr;
}

// The text shown: the window text without its "&" marks.
std::u16string ShownText(const std::u16string& text)
{
    std::u16string shown;
    std::copy_if(text.begin(), text.end(), std::back_inserter(shown), [](char16_t c) { return c != u'&'; });
    return shown;
}

// The theme state of the button's part for its state bits: disabled, pressed, hot, default.
int ThemeState(UINT state)
{
    // The first match wins, so a disabled button that is still pushed is drawn disabled. kFocus
    // stands for hot because hovering uses that bit too.
    if (state & TGlyphButton::kDisabled)
        return PBS_DISABLED;
    if (state & TGlyphButton::kPushed)
        return PBS_PRESSED;
    if (state & TGlyphButton::kFocus)
        return PBS_HOT;
    if (state & TGlyphButton::kDefault)
        return PBS_DEFAULTED;
    return PBS_NORMAL;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TBmpTxtButton, owl::TGlyphButton)
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_LBUTTONDOWN, EvLButtonDown),
    EV_MESSAGE(WM_LBUTTONUP, EvLButtonUp),
    EV_MESSAGE(WM_LBUTTONDBLCLK, EvLButtonUp),
    EV_MESSAGE(WM_KEYUP, EvKeyUp),
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
    EV_MESSAGE(WM_RBUTTONDOWN, EvOtherButtonDown),
    EV_MESSAGE(WM_MBUTTONDOWN, EvOtherButtonDown),
    EV_MESSAGE(WM_MOUSELEAVE, EvMouseLeave),
    EV_MESSAGE(WM_THEMECHANGED, EvThemeChanged),
    EV_MESSAGE(WM_CANCELMODE, EvCancelMode),
    EV_MESSAGE(WM_KILLFOCUS, EvKillFocus),
    EV_MESSAGE(WM_ENABLE, EvEnable),
    EV_WM_TIMER,
END_RESPONSE_TABLE;
// clang-format on

TBmpTxtButton::TBmpTxtButton(owl::TWindow* parent, int id, LPCWSTR /*unusedText*/, int x, int y, int width, int height,
                             int /*unused1*/, int kind, int /*unused2*/, bool tabStop, const VYR::String& tooltip,
                             int /*unused3*/, int /*unused4*/, bool /*mostDerived*/)
    : TGlyphButton(parent, id, u"", x, y, width, height, kCustomButton, false),
      mThemeClass(kind == kToolbarKind ? kToolbarClass : kButtonClass), mTooltipText(tooltip)
{
    // Attr.Style is used when the window is created, so the tab stop has to be taken out before
    // then.
    if (!tabStop)
        Attr.Style &= ~WS_TABSTOP;
}

// A button from a dialog resource is given the push-button class; the toolbar look is open only to
// the other constructor.
TBmpTxtButton::TBmpTxtButton(owl::TWindow* parent, int resourceId, int, int, int, const VYR::String& tooltip)
    : TGlyphButton(parent, resourceId), mThemeClass(kButtonClass), mTooltipText(tooltip)
{
}

TBmpTxtButton::~TBmpTxtButton()
{
    // The pop-up was created with this button as its parent, so it goes first, while the button is
    // still whole.
    mPopup.reset();
    if (mTheme != nullptr)
        UxThemeDLL::CloseThemeData(mTheme);
}

void TBmpTxtButton::SetTooltipText(const VYR::String& text)
{
    mTooltipText = text;
}

void TBmpTxtButton::SetGlyphResource(int resourceId)
{
    HINSTANCE instance = GetModule() != nullptr ? GetModule()->GetHandle() : GetModuleInstance();
    HBITMAP bitmap = ::LoadBitmapW(instance, MAKEINTRESOURCEW(static_cast<WORD>(resourceId)));
    // When the resource cannot be loaded, the present glyph stays.
    if (bitmap != nullptr)
        SetGlyph(bitmap, gtUp);
}

// The glyph becomes a 32-bit copy, so the caller's bitmap remains the caller's and need not
// outlive this call.
void TBmpTxtButton::SetGlyphBitmap(const owl::TBitmap& bitmap)
{
    const int width = bitmap.Width();
    const int height = bitmap.Height();
    if (width <= 0 || height <= 0)
        return;
    owl::TMemoryDC from;
    owl::TMemoryDC to;
    HBITMAP copy = ::CreateBitmap(width, height, 1, 32, nullptr);
    if (copy == nullptr)
        return;
    HGDIOBJ oldFrom = ::SelectObject(from, bitmap.GetHandle());
    HGDIOBJ oldTo = ::SelectObject(to, copy);
    if (oldFrom != nullptr && oldTo != nullptr)
        ::BitBlt(to, 0, 0, width, height, from, 0, 0, SRCCOPY);
    // Both bitmaps have to leave their device contexts before the copy is handed on, since a
    // bitmap can be selected into only one context at a time.
    if (oldFrom != nullptr)
        ::SelectObject(from, oldFrom);
    if (oldTo != nullptr)
        ::SelectObject(to, oldTo);
    SetGlyph(copy, gtUp);
}

void TBmpTxtButton::SetupWindow()
{
    // A handle left from an earlier set-up of the same object would leak if it were overwritten.
    if (mTheme != nullptr)
        UxThemeDLL::CloseThemeData(mTheme);
    mTheme = OpenThemeIfAllowed(GetHandle(), mThemeClass);
    mClassic = mTheme == nullptr;
    mHot = mClicked = mKeyboardCue = mTrackingMouse = mPopupShown = false;
    mTooltipElapsedMs = 0;
    ::SetWindowLongW(GetHandle(), GWL_STYLE, ::GetWindowLongW(GetHandle(), GWL_STYLE) | kExtraStyle);
    TGlyphButton::SetupWindow();
}

bool TBmpTxtButton::IsPushButtonClass() const
{
    // Comparing the pointers is enough because both constructors take mThemeClass from this file's
    // constants.
    return mThemeClass == kButtonClass;
}

// While the mouse is captured, coordinates can be negative or lie past the edge, so they are read
// as signed. The right and bottom edges count as outside: a client area 80 wide accepts x from 0
// to 79.
bool TBmpTxtButton::IsInside(LPARAM lParam) const
{
    const owl::TRect client = GetClientRect();
    const int x = GET_X_LPARAM(lParam);
    const int y = GET_Y_LPARAM(lParam);
    return x >= client.left && x < client.right && y >= client.top && y < client.bottom;
}

void TBmpTxtButton::ReleasePress()
{
    // A capture held by another window is left alone.
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    // On a toggle button the pushed bit means that it is on, not that it is held, so it survives
    // the release.
    if (mToggleMode == 0)
        SetState(kPushed, false);
    Repaint();
}

// mPopupShown is left as it is. A caller that clears it as well lets the tooltip come again; after
// a timeout it stays set and keeps the tooltip away until a left click or the mouse's leaving
// clears it.
void TBmpTxtButton::HideTooltip()
{
    KillTimer(mTooltipTimerId);
    mPopup.reset();
}

LRESULT TBmpTxtButton::EvMouseMove(WPARAM wParam, LPARAM lParam)
{
    // Windows drops the leave request once it has reported a leave, so EvMouseLeave clears the
    // flag and the next move asks anew.
    if (!mTrackingMouse) {
        TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetHandle(), 0};
        ::TrackMouseEvent(&track);
        mTrackingMouse = true;
    }
    if (!mPopupShown && !mTooltipText.IsEmpty()) {
        // mClicked stays set from the button's release until the mouse leaves, which keeps the
        // tooltip from returning over a button just clicked.
        if (mClicked)
            return TGlyphButton::EvMouseMove(wParam, lParam);
        // Each move starts the wait again: the tooltip comes once the mouse rests.
        mTooltipTimerId = static_cast<std::uint32_t>(SetTimer(kTooltipTimer, kTooltipTickMs));
    }
    if (mClicked)
        return TGlyphButton::EvMouseMove(wParam, lParam);

    const bool inside = IsInside(lParam);
    const UINT state = GetButtonState();
    // The classic push button has no hover look, so nothing is repainted for a change of mHot
    // alone.
    if (mClassic && IsPushButtonClass()) {
        if (inside) {
            mHot = true;
        } else if (mHot) {
            mHot = false;
            if (state & kPushed)
                SendMessage(BM_SETSTATE, FALSE); // looks released while the mouse is away
        }
        return 0;
    }
    if (inside && !mHot) {
        mHot = true;
        // The focus handler is called directly, without a ::SetFocus here, because hovering
        // borrows the kFocus look; the branch below takes that bit away again.
        EvSetFocus(GetHandle());
        Repaint();
    } else if (!inside && mHot) {
        mHot = false;
        if (mToggleMode == 0 && (state & kPushed))
            SendMessage(BM_SETSTATE, FALSE);
        SetState(kFocus, false);
        // The bits are read afresh because the calls above may have changed them since `state` was
        // taken. A toggle button that is on goes through ReleasePress and stays pushed.
        if (GetButtonState() & kPushed)
            ReleasePress();
        else
            Repaint();
    }
    return 0;
}

LRESULT TBmpTxtButton::EvLButtonDown(WPARAM wParam, LPARAM lParam)
{
    // The capture taken after the base handler brings the release here even from outside the
    // button, and EvLButtonUp acts on a press only while that capture is held.
    TGlyphButton::EvLButtonDown(wParam, lParam);
    ::SetCapture(GetHandle());
    if (!mTooltipText.IsEmpty() && mPopupShown) {
        HideTooltip();
        mPopupShown = false;
    }
    mHot = true;
    Repaint();
    return 0;
}

// A double click is routed here too. The first release has already given up the capture, so
// neither the second press nor its release notifies again.
LRESULT TBmpTxtButton::EvLButtonUp(WPARAM, LPARAM lParam)
{
    if (::GetCapture() == GetHandle()) {
        // A toggle button starting with mToggleDown at 0 stays down on the first release, which
        // sets it to 1; the second release lifts the button and returns it to 0.
        if (mToggleMode == 0 || mToggleDown == 1)
            SendMessage(BM_SETSTATE, FALSE);
        if (mToggleMode != 0)
            mToggleDown = mToggleDown == 1 ? 0 : 1;
        // Letting go outside the button sends no click notification.
        if (IsInside(lParam))
            NotifyClicked();
    }
    ::ReleaseCapture();
    mClicked = true;
    Repaint();
    return 0;
}

LRESULT TBmpTxtButton::EvKeyUp(WPARAM key, LPARAM lParam)
{
    TGlyphButton::EvKeyUp(key, lParam);
    // The key-up of Tab reaches the button to which the focus has just moved, so it marks an
    // arrival by keyboard.
    if (key == kKeyTab) {
        mKeyboardCue = true;
        SetState(kDefault, false);
    }
    Repaint();
    return 0;
}

LRESULT TBmpTxtButton::EvKeyDown(WPARAM key, LPARAM lParam)
{
    TGlyphButton::EvKeyDown(key, lParam);
    if (!mTooltipText.IsEmpty())
        HideTooltip();
    Repaint();
    return 0;
}

LRESULT TBmpTxtButton::EvOtherButtonDown(WPARAM, LPARAM)
{
    const LRESULT result = DefaultProcessing();
    if (!mTooltipText.IsEmpty())
        HideTooltip();
    return result;
}

LRESULT TBmpTxtButton::EvMouseLeave(WPARAM, LPARAM)
{
    if (!mTooltipText.IsEmpty()) {
        HideTooltip();
        mPopupShown = false;
    }
    // Repeats what EvMouseMove does for a point outside, because the mouse can leave without such
    // a move being reported.
    if (mHot) {
        mHot = false;
        if (mToggleMode == 0 && (GetButtonState() & kPushed))
            SendMessage(BM_SETSTATE, FALSE);
        SetState(kFocus, false);
        if (GetButtonState() & kPushed)
            ReleasePress();
        else
            Repaint();
        Repaint();
    }
    // Both flags are reset for the next visit: with the first still set no new leave would be
    // requested, and with the second still set hover and tooltip would stay off.
    mTrackingMouse = false;
    mClicked = false;
    return 0;
}

void TBmpTxtButton::EvTimer(UINT id)
{
    if (id != kTooltipTimer)
        return;
    // A toggle button that is on may still show its tooltip, since its kPushed bit does not mean a
    // press.
    if ((mToggleMode == 0 && (GetButtonState() & kPushed)) || mClicked) {
        HideTooltip();
        return;
    }
    if (mTooltipText.IsEmpty())
        return;
    // Counting from 0 with a duration of 5000, the first tick (500) opens the pop-up and the
    // eleventh (5500) is the first to exceed the duration and remove it.
    mTooltipElapsedMs += static_cast<std::int32_t>(kTooltipTickMs);
    if (mTooltipElapsedMs < static_cast<std::int32_t>(kTooltipTickMs))
        return;
    if (mTooltipElapsedMs > mTooltipDurationMs) {
        HideTooltip();
        mTooltipElapsedMs = 0;
        return;
    }
    // Once the pop-up is up, further ticks only measure how long it has been there.
    if (mPopupShown)
        return;
    mPopupShown = true;
    POINT cursor{};
    ::GetCursorPos(&cursor);
    // Assigning alone would create the new pop-up before destroying the old one.
    mPopup.reset();
    mPopup = std::make_unique<VYR::Popup>(this, POINT{cursor.x + kTooltipOffset.x, cursor.y + kTooltipOffset.y},
                                          mTooltipText);
}

LRESULT TBmpTxtButton::EvThemeChanged(WPARAM, LPARAM)
{
    // Theme data opened before the change belongs to the old theme, so it is closed and opened
    // again.
    if (mTheme != nullptr) {
        UxThemeDLL::CloseThemeData(mTheme);
        mTheme = nullptr;
    }
    // Classic at once when the new theme cannot be opened, as at set-up: a face found classic
    // only while it is painted would lack the classic border on that paint.
    mTheme = OpenThemeIfAllowed(GetHandle(), mThemeClass);
    mClassic = mTheme == nullptr;
    Repaint();
    return 0;
}

LRESULT TBmpTxtButton::EvCancelMode(WPARAM, LPARAM)
{
    // Windows cancels the mouse operation here, for example when a dialog opens, so the press ends
    // without a click.
    ReleasePress();
    return 0;
}

LRESULT TBmpTxtButton::EvKillFocus(WPARAM, LPARAM)
{
    SetState(kFocus, false);
    if (GetButtonState() & kPushed)
        ReleasePress();
    else
        Repaint();
    return 0;
}

LRESULT TBmpTxtButton::EvEnable(WPARAM enabled, LPARAM)
{
    if (enabled != 0) {
        SetState(kDisabled, false);
    } else {
        // The press ends before the disabled bit is set; otherwise a button disabled while held
        // would keep the mouse capture.
        ReleasePress();
        SetState(kDisabled, true);
    }
    Repaint();
    return 0;
}

void TBmpTxtButton::PaintBorder(owl::TDC& dc, owl::TRect& rect)
{
    if (!mClassic || !IsPushButtonClass())
        return;
    RECT inner = rect;
    ::DrawEdge(dc, &inner, (GetButtonState() & kPushed) ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    // BF_ADJUST has shrunk the rectangle by the edge just drawn, and handing it back tells the
    // caller what is left inside the border.
    rect = inner;
}

void TBmpTxtButton::PaintDefaultRect(owl::TDC& dc, owl::TRect& rect)
{
    // A themed button shows that it is the default through PBS_DEFAULTED in its face instead.
    if (mClassic)
        TGlyphButton::PaintDefaultRect(dc, rect);
}

void TBmpTxtButton::PaintFace(owl::TDC& dc, const owl::TRect& rect)
{
    if (!mClassic) {
        // This handle lives for one paint and is closed below, while mTheme stays open beside it.
        HTHEME theme = UxThemeDLL::OpenThemeData(GetHandle(), mThemeClass);
        if (theme != nullptr) {
            RECT face = rect;
            // A themed button can leave its corners open, so what lies behind it is drawn first,
            // with the parent's brush or by the theme library.
            if (mUseParentBrush) {
                auto brush = reinterpret_cast<HBRUSH>(::SendMessageW(GetParentH(), WM_CTLCOLORBTN,
                                                                     reinterpret_cast<WPARAM>(dc.GetHandle()),
                                                                     reinterpret_cast<LPARAM>(GetHandle())));
                if (brush != nullptr)
                    ::FillRect(dc, &face, brush);
            } else {
                UxThemeDLL::DrawThemeParentBackground(GetHandle(), dc, &face);
            }
            UxThemeDLL::DrawThemeBackground(theme, dc, 1, ThemeState(GetButtonState()), &face, nullptr);
            PaintGlyphAndText(dc, rect, false);
            UxThemeDLL::CloseThemeData(theme);
            return;
        }
        // The fallback lasts beyond this paint, until SetupWindow or EvThemeChanged decides again.
        mClassic = true;
    }
    PaintClassicFace(dc, rect);
}

void TBmpTxtButton::PaintClassicFace(owl::TDC& dc, const owl::TRect& rect)
{
    dc.FillRect(rect, owl::TBrush(owl::TColor::Sys3dFace));
    PaintGlyphAndText(dc, rect, IsPushButtonClass());
}

void TBmpTxtButton::PaintGlyphAndText(owl::TDC& dc, const owl::TRect& rect, bool pressedOffset)
{
    const UINT state = GetButtonState();
    const bool disabled = (state & kDisabled) != 0;
    const bool pressed = (state & kPushed) != 0;

    HBITMAP cel = nullptr;
    bool pressedCel = false;
    // Pressed goes before disabled, and a state without a cel of its own falls back to gtUp.
    if (state & kShowGlyph) {
        if (pressed && (state & kPushedCel)) {
            cel = GetGlyph(gtDown);
            pressedCel = true;
        } else if (disabled && (state & kDisabledCel)) {
            cel = GetGlyph(gtDisabled);
        } else {
            cel = GetGlyph(gtUp);
        }
    }
    // Without a glyph this stays empty, which leaves the whole width to the text.
    owl::TRect glyphRect;
    if (cel != nullptr) {
        const owl::TBitmap size(cel);
        glyphRect = owl::TRect(0, 0, size.Width(), size.Height());
    }

    // The button's font, else its parent's, else the default GUI font.
    auto font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    if (font == nullptr && GetParentH() != nullptr)
        font = reinterpret_cast<HFONT>(::SendMessageW(GetParentH(), WM_GETFONT, 0, 0));
    // Declared at function level because its font may be selected into dc until the last line
    // restores the previous one.
    const owl::TDefaultGuiFont guiFont;
    HGDIOBJ previousFont = ::SelectObject(dc, font != nullptr ? font : guiFont.GetHandle());

    const std::u16string text = (state & kShowText) ? ShownText(GetWindowText()) : std::u16string();
    owl::TRect textRect;
    if (!text.empty()) {
        // The text wraps in the width beside the glyph: a face 100 wide with a glyph of 16 leaves
        // 84. The lower bound of 1 keeps the width positive when the glyph fills the face, and the
        // large height leaves room for DT_CALCRECT to measure.
        textRect = owl::TRect(0, 0, std::max<LONG>(rect.Width() - glyphRect.Width(), 1), 32767);
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), textRect, DT_CALCRECT | DT_WORDBREAK);
    }
    LayoutTextGlyph(rect, textRect, glyphRect);
    if (pressed && pressedOffset) {
        textRect.Offset(1, 1);
        // A gtDown cel is its own picture of the pressed state, so it is not shifted as well.
        if (!pressedCel)
            glyphRect.Offset(1, 1);
    }

    if (cel != nullptr) {
        if (!disabled) {
            owl::TMemoryDC source(dc);
            HGDIOBJ old = ::SelectObject(source, cel);
            // The glyph's top-left pixel sets the transparent colour, and the face shows through
            // wherever that colour occurs.
            dc.TransparentBlt(glyphRect, source, owl::TRect(0, 0, glyphRect.Width(), glyphRect.Height()),
                              source.GetPixel(0, 0));
            ::SelectObject(source, old);
        } else {
            DrawGreyedGlyph(dc, glyphRect.left, glyphRect.top, cel, 0, 0, glyphRect.Width(), glyphRect.Height());
        }
    }

    if (!text.empty()) {
        dc.SetBkMode(TRANSPARENT);
        const UINT format = DT_CENTER | DT_WORDBREAK;
        if (disabled) {
            // Embossed, as the classic look greys a text.
            dc.SetTextColor(owl::TColor::Sys3dHilight);
            // The light copy goes first, one pixel right and down, so that the dark text lies over
            // it.
            dc.DrawText(text.c_str(), static_cast<int>(text.size()), owl::TRect(textRect).Offset(1, 1), format);
            dc.SetTextColor(owl::TColor::Sys3dShadow);
        } else {
            dc.SetTextColor(owl::TColor::SysBtnText);
        }
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), textRect, format);
    }

    // The focus mark comes after glyph and text so that they cannot cover it.
    if (state & kFocus)
        PaintFocus(dc, rect);
    ::SelectObject(dc, previousFont);
}

void TBmpTxtButton::PaintFocus(owl::TDC& dc, const owl::TRect& rect)
{
    // Painting the focus uses up the cue that EvKeyUp set.
    mKeyboardCue = false;
    if (mClassic && !IsPushButtonClass()) {
        // A thin raised frame around the whole flat button.
        const owl::TRect client = GetClientRect();
        const owl::TBrush light(owl::TColor::Sys3dHilight);
        const owl::TBrush shadow(owl::TColor::Sys3dShadow);
        // FillRect leaves out the right and bottom edges. In a client area 80 wide, right is 79:
        // the light line covers x from 0 to 78, and the shadow takes column 79 and the corners it
        // shares with the light lines.
        const LONG right = client.right - 1;
        const LONG bottom = client.bottom - 1;
        dc.FillRect(owl::TRect(0, 0, right, 1), light);
        dc.FillRect(owl::TRect(0, 0, 1, bottom), light);
        dc.FillRect(owl::TRect(right, 0, right + 1, bottom + 1), shadow);
        dc.FillRect(owl::TRect(0, bottom, right + 1, bottom + 1), shadow);
        return;
    }
    const int inset = mClassic ? 2 : 3;
    dc.DrawFocusRect(owl::TRect(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset));
}

} // namespace VYRControls
