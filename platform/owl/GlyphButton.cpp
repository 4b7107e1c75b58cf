/*
 * Runs a push button's mouse, keyboard, state and painting itself, in place of the window's own
 * handling. The response table leads messages to handlers that change bits in mState and
 * invalidate the window; the next WM_PAINT draws the button from those bits, the cels and the
 * window text. A click comes from the mouse, followed by capture, or from the space key, and both
 * end in NotifyClicked. kPushed links the two halves of a click: pressing sets it, and a release
 * counts only while it is still set.
 */
#include "platform/owl/GlyphButton.h"

#include "platform/owl/MemoryDC.h"
#include "platform/owl/PaintDC.h"
#include "platform/win32/MouseInput.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowPaint.h"

#include <algorithm>
#include <string>

namespace owl {

namespace {

constexpr WPARAM kKeySpace = 0x20; // VK_SPACE

// The right and bottom edges are outside: in a client area 80 wide, x = 79 is in and x = 80 is
// not. The coordinates are read as signed, since under capture the mouse can be left of or above
// the button, where they are negative.
bool Inside(const TRect& client, LPARAM lParam)
{
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    return point.x >= client.left && point.x < client.right && point.y >= client.top && point.y < client.bottom;
}

// The window text with its access-key marks removed.
std::u16string ShownText(const std::u16string& text)
{
    std::u16string shown;
    // A mark is skipped and the character after it is kept, whatever it is; a mark at the very end
    // is dropped. "&Save && Exit&" gives "Save & Exit".
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i; // "&&" shows one "&"
        else if (text[i] == u'&')
            continue;
        shown += text[i];
    }
    return shown;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TGlyphButton, TButton)
    EV_MESSAGE(WM_PAINT, EvPaint),
    EV_MESSAGE(WM_ERASEBKGND, EvEraseBackground),
    EV_MESSAGE(WM_LBUTTONDOWN, EvLButtonDown),
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
    EV_MESSAGE(WM_LBUTTONUP, EvLButtonUp),
    EV_MESSAGE(WM_KILLFOCUS, EvKillFocus),
    EV_MESSAGE(WM_ENABLE, EvEnable),
    EV_MESSAGE(WM_KEYDOWN, EvKeyDown),
    EV_MESSAGE(WM_KEYUP, EvKeyUp),
    EV_MESSAGE(WM_SETFOCUS, EvSetFocusMessage),
    EV_MESSAGE(BM_SETSTATE, EvSetState),
    EV_MESSAGE(BM_GETSTATE, EvGetState),
    EV_MESSAGE(BM_SETSTYLE, EvSetStyle),
    EV_MESSAGE(WM_SETTEXT, EvSetText),
END_RESPONSE_TABLE;
// clang-format on

TGlyphButton::TGlyphButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                           int /*buttonType*/, bool isDefault, TModule* module)
    : TButton(parent, id, text, x, y, width, height, isDefault, module)
{
    // Holds until SetupWindow, which reads the bit again from the window's style.
    SetState(kDefault, isDefault);
}

TGlyphButton::TGlyphButton(TWindow* parent, int resourceId, TModule* module) : TButton(parent, resourceId, module) {}

TGlyphButton::~TGlyphButton() = default;

void TGlyphButton::SetupWindow()
{
    TButton::SetupWindow();
    // The bits are taken from the window and not from constructor arguments, because a button from
    // a dialog template gets its style, enabled state and text there.
    const LONG style = ::GetWindowLongW(GetHandle(), GWL_STYLE);
    SetState(kDefault, (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    SetState(kDisabled, !IsWindowEnabled());
    SetState(kShowText, !GetWindowText().empty());
}

void TGlyphButton::SetGlyph(HBITMAP bitmap, TGlyphType type)
{
    // Indexed by TGlyphType, so the order must match the enum: gtUp, gtDown, gtDisabled.
    static constexpr UINT kCelBits[] = {kShowGlyph, kPushedCel, kDisabledCel};
    // Assigning drops the cel held before, so a handle got earlier from GetGlyph for this type
    // must not be used afterwards.
    mCels[type] = bitmap != nullptr ? std::make_unique<TBitmap>(bitmap, true) : nullptr;
    SetState(kCelBits[type], bitmap != nullptr);
    if (GetHandle() != nullptr)
        Repaint();
}

HBITMAP TGlyphButton::GetGlyph(TGlyphType type) const noexcept
{
    return mCels[type] != nullptr ? mCels[type]->GetHandle() : nullptr;
}

void TGlyphButton::LayoutTextGlyph(const TRect& face, TRect& textRect, TRect& glyphRect) const
{
    const bool glyph = (mState & kShowGlyph) != 0 && glyphRect.Width() > 0;
    const bool text = (mState & kShowText) != 0 && textRect.Width() > 0;
    const int gap = glyph && text ? kGlyphTextGap : 0;
    // The gap counts only when both parts show. On a face from 0 to 100, a glyph 16 wide and a
    // text 40 wide make 16 + 4 + 40 = 60, so the glyph starts at 20 and the text at 40.
    const int width = (glyph ? glyphRect.Width() : 0) + gap + (text ? textRect.Width() : 0);
    int x = face.left + (face.Width() - width) / 2;
    if (glyph) {
        glyphRect.MoveTo(x, face.top + (face.Height() - glyphRect.Height()) / 2);
        x += glyphRect.Width() + gap;
    }
    if (text)
        textRect.MoveTo(x, face.top + (face.Height() - textRect.Height()) / 2);
}

void TGlyphButton::Paint(TDC& dc, bool /*erase*/, TRect& /*rect*/)
{
    // The whole client area is drawn, not just the invalid part, since EvEraseBackground leaves
    // nothing erased behind it.
    TRect rect = GetClientRect();
    PaintDefaultRect(dc, rect);
    PaintBorder(dc, rect);
    PaintFace(dc, rect);
}

void TGlyphButton::PaintDefaultRect(TDC& dc, TRect& rect)
{
    if ((mState & kDefault) == 0)
        return;
    dc.FrameRect(rect, TBrush(TColor::Black));
    rect = TRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1);
}

void TGlyphButton::PaintBorder(TDC& dc, TRect& rect)
{
    RECT inner = rect;
    ::DrawEdge(dc, &inner, (mState & kPushed) != 0 ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_ADJUST);
    rect = inner;
}

void TGlyphButton::PaintFace(TDC& dc, const TRect& rect)
{
    dc.FillRect(rect, TBrush(TColor::Sys3dFace));
    const bool disabled = (mState & kDisabled) != 0;
    const bool pushed = (mState & kPushed) != 0;
    // The normal cel stands in for a missing pressed or disabled one. Pressed is asked first, so
    // it wins when both bits are set.
    HBITMAP cel = GetGlyph(gtUp);
    if (pushed && GetGlyph(gtDown) != nullptr)
        cel = GetGlyph(gtDown);
    else if (disabled && GetGlyph(gtDisabled) != nullptr)
        cel = GetGlyph(gtDisabled);
    TRect glyphRect;
    if (cel != nullptr) {
        TBitmap size(cel);
        glyphRect = TRect(0, 0, size.Width(), size.Height());
    }
    const std::u16string text = ShownText(GetWindowText());
    // Null means the window uses the system font; the context then keeps the font it has.
    auto* font = reinterpret_cast<HFONT>(SendMessage(WM_GETFONT));
    HGDIOBJ previousFont = font != nullptr ? ::SelectObject(dc, font) : nullptr;
    // Measuring needs the width at which to wrap, which is what the glyph leaves of the face.
    // DT_CALCRECT then sets the rectangle to the size of the wrapped text, which LayoutTextGlyph
    // places.
    TRect textRect(0, 0, std::max<LONG>(rect.Width() - glyphRect.Width(), 0), 32767);
    if (!text.empty())
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), textRect, DT_CALCRECT | DT_WORDBREAK | DT_CENTER);
    else
        textRect = TRect();
    LayoutTextGlyph(rect, textRect, glyphRect);
    // Moving the contents one pixel right and down makes the face look pressed in.
    if (pushed) {
        textRect.Offset(1, 1);
        glyphRect.Offset(1, 1);
    }
    if (cel != nullptr) {
        TMemoryDC source(dc);
        source.SelectObject(TBitmap(cel));
        // The colour of the cel's top left pixel is taken as transparent, so a glyph must have its
        // background colour in that corner.
        dc.TransparentBlt(glyphRect, source, TRect(0, 0, glyphRect.Width(), glyphRect.Height()), source.GetPixel(0, 0));
    }
    if (!text.empty()) {
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(disabled ? TColor::SysGrayText : TColor::SysBtnText);
        dc.DrawText(text.c_str(), static_cast<int>(text.size()), textRect, DT_WORDBREAK | DT_CENTER);
    }
    if (previousFont != nullptr)
        ::SelectObject(dc, previousFont);
    if ((mState & kFocus) != 0)
        PaintFocus(dc, rect);
}

void TGlyphButton::PaintFocus(TDC& dc, const TRect& rect)
{
    // DrawFocusRect inverts what is there, so a second call on the same place would remove the
    // mark; PaintFace has filled the face anew before it.
    dc.DrawFocusRect(TRect(rect.left + 1, rect.top + 1, rect.right - 1, rect.bottom - 1));
}

void TGlyphButton::EvSetFocus(HWND /*lostFocus*/)
{
    SetState(kFocus, true);
    Repaint();
}

void TGlyphButton::NotifyClicked()
{
    HWND parent = GetParentH();
    // SendMessageW returns only after the parent has handled the click, so callers clear kPushed
    // and the capture first.
    if (parent != nullptr)
        ::SendMessageW(parent, WM_COMMAND, MAKEWPARAM(static_cast<WORD>(GetId()), BN_CLICKED),
                       reinterpret_cast<LPARAM>(GetHandle()));
}

LRESULT TGlyphButton::EvPaint(WPARAM, LPARAM)
{
    TPaintDC dc(GetHandle());
    TRect rect = dc.Ps.rcPaint;
    Paint(dc, dc.Ps.fErase != FALSE, rect);
    return 0;
}

LRESULT TGlyphButton::EvEraseBackground(WPARAM, LPARAM)
{
    return 1; // the face is painted whole
}

LRESULT TGlyphButton::EvLButtonDown(WPARAM, LPARAM)
{
    if (::GetFocus() != GetHandle())
        ::SetFocus(GetHandle());
    ::SetCapture(GetHandle());
    // With the capture set, moves and the release reach this button even when the mouse has left
    // it.
    SetState(kPushed, true);
    Repaint();
    return 0;
}

LRESULT TGlyphButton::EvMouseMove(WPARAM, LPARAM lParam)
{
    if (::GetCapture() != GetHandle())
        return 0;
    const bool inside = Inside(GetClientRect(), lParam);
    // Sliding off the button lifts it and sliding back presses it again; it is repainted only when
    // that changes.
    if (inside != ((mState & kPushed) != 0)) {
        SetState(kPushed, inside);
        Repaint();
    }
    return 0;
}

LRESULT TGlyphButton::EvLButtonUp(WPARAM, LPARAM lParam)
{
    if (::GetCapture() != GetHandle())
        return 0;
    ::ReleaseCapture();
    // Read before kPushed is cleared below. A release outside the button ends the press without a
    // click.
    const bool clicked = (mState & kPushed) != 0 && Inside(GetClientRect(), lParam);
    SetState(kPushed, false);
    Repaint();
    if (clicked)
        NotifyClicked();
    return 0;
}

LRESULT TGlyphButton::EvKillFocus(WPARAM, LPARAM)
{
    if (::GetCapture() == GetHandle())
        ::ReleaseCapture();
    // With kPushed gone, a space key still held down when the focus leaves makes no click on its
    // release.
    SetState(kFocus | kPushed, false);
    Repaint();
    return 0;
}

LRESULT TGlyphButton::EvEnable(WPARAM enabled, LPARAM)
{
    SetState(kDisabled, enabled == 0);
    if (enabled == 0)
        SetState(kPushed, false);
    Repaint();
    return 0;
}

LRESULT TGlyphButton::EvKeyDown(WPARAM key, LPARAM)
{
    // A held key repeats WM_KEYDOWN; the test lets only the first one press and repaint.
    if (key == kKeySpace && (mState & kPushed) == 0) {
        SetState(kPushed, true);
        Repaint();
    }
    return 0;
}

LRESULT TGlyphButton::EvKeyUp(WPARAM key, LPARAM)
{
    if (key == kKeySpace && (mState & kPushed) != 0) {
        SetState(kPushed, false);
        Repaint();
        NotifyClicked();
    }
    return 0;
}

LRESULT TGlyphButton::EvSetFocusMessage(WPARAM wParam, LPARAM)
{
    EvSetFocus(reinterpret_cast<HWND>(wParam));
    return 0;
}

LRESULT TGlyphButton::EvSetState(WPARAM pushed, LPARAM)
{
    // Changes the look alone: the parent is not told of a click.
    SetState(kPushed, pushed != 0);
    Repaint();
    return 0;
}

LRESULT TGlyphButton::EvGetState(WPARAM, LPARAM)
{
    return ((mState & kPushed) != 0 ? BST_PUSHED : 0) | ((mState & kFocus) != 0 ? 0x0008 : 0); // BST_FOCUS
}

LRESULT TGlyphButton::EvSetStyle(WPARAM style, LPARAM redraw)
{
    // Kept in step here because a dialog moves the default button by sending this message.
    SetState(kDefault, (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON);
    DefaultProcessing();
    if (redraw != 0)
        Repaint();
    return 0;
}

LRESULT TGlyphButton::EvSetText(WPARAM, LPARAM text)
{
    // The default handling stores the text that PaintFace later reads with GetWindowText, so it
    // has to run. Its answer is kept for the sender.
    const LRESULT result = DefaultProcessing();
    SetState(kShowText, text != 0 && *reinterpret_cast<LPCWSTR>(text) != 0);
    Repaint();
    return result;
}

} // namespace owl
