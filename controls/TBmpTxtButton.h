// The push button with a glyph and a text of the settings dialog, the status panels and the
// battery buttons. Beyond OWL's glyph button it draws through the user's visual theme (class
// "BUTTON", or "TOOLBAR" for flat buttons) or classic without one, tracks the mouse (hot
// while over it), can toggle (pressed after the first click, released by the second, both
// notifying), shows a tooltip 500 ms after the mouse arrives, and greys its glyph when
// disabled.
//
// The parent hears WM_COMMAND with BN_CLICKED when the left button is released on the button.
#pragma once

#include "base/String.h"
#include "platform/owl/GlyphButton.h"
#include "platform/uxtheme/UxTheme.h"

#include <cstdint>
#include <memory>

namespace VYR {
class Popup;
}

namespace VYRControls {

class TBmpTxtButton : public owl::TGlyphButton {
public:
    static constexpr int kToolbarKind = 1; // drawn with the theme class "TOOLBAR"

    // A button made at (x, y, width, height) with an empty text; `kind` kToolbarKind makes it
    // flat, any other a push button; without `tabStop` it is no tab stop. The text and the
    // values named `unused` are not used; `mostDerived` is there for classes that build their
    // bases themselves and changes nothing here.
    TBmpTxtButton(owl::TWindow* parent, int id, LPCWSTR unusedText, int x, int y, int width, int height, int unused1,
                  int kind, int unused2, bool tabStop, const VYR::String& tooltip, int unused3 = 0, int unused4 = 0,
                  bool mostDerived = true);
    // Bound to the template's control `resourceId`, a push button.
    TBmpTxtButton(owl::TWindow* parent, int resourceId, int unused1, int unused2, int unused3,
                  const VYR::String& tooltip);
    ~TBmpTxtButton() override;

    // An empty text switches the tooltip off.
    void SetTooltipText(const VYR::String& text);
    // The bitmap of the button's module (else of this module) becomes the normal glyph, which
    // the button deletes; the glyph stays as it was when the module has no such bitmap.
    void SetGlyphResource(int resourceId);
    // A copy of the bitmap becomes the normal glyph; the caller keeps its bitmap.
    void SetGlyphBitmap(const owl::TBitmap& bitmap);

    // How long a tooltip shows, in counted time: 5000 ms; the dialogs and panels set 10000.
    std::int32_t mTooltipDurationMs = 5000;
    std::int32_t mToggleMode = 0; // 0 push button, 1 toggle button
    // The themed face is filled with the parent's WM_CTLCOLORBTN brush, not its themed background.
    bool mUseParentBrush = false;

protected:
    void SetupWindow() override;

    void PaintBorder(owl::TDC& dc, owl::TRect& rect) override;
    void PaintDefaultRect(owl::TDC& dc, owl::TRect& rect) override;
    void PaintFace(owl::TDC& dc, const owl::TRect& rect) override;
    void PaintFocus(owl::TDC& dc, const owl::TRect& rect) override;
    virtual void PaintClassicFace(owl::TDC& dc, const owl::TRect& rect);

    LRESULT EvMouseMove(WPARAM, LPARAM);
    LRESULT EvLButtonDown(WPARAM, LPARAM);
    LRESULT EvLButtonUp(WPARAM, LPARAM);
    LRESULT EvKeyUp(WPARAM, LPARAM);
    LRESULT EvKeyDown(WPARAM, LPARAM);
    LRESULT EvOtherButtonDown(WPARAM, LPARAM);
    LRESULT EvMouseLeave(WPARAM, LPARAM);
    LRESULT EvThemeChanged(WPARAM, LPARAM);
    LRESULT EvCancelMode(WPARAM, LPARAM);
    LRESULT EvKillFocus(WPARAM, LPARAM);
    LRESULT EvEnable(WPARAM, LPARAM);
    void EvTimer(UINT id);

    HTHEME mTheme = nullptr; // opened at set-up and after a theme change; null without theming
    bool mClassic = false;   // draw without the theme
    bool mHot = false;       // the mouse is over the button
    bool mClicked = false;   // released on the button since the mouse came: no hot look, no tooltip
    bool mKeyboardCue = false;
    bool mTrackingMouse = false; // a WM_MOUSELEAVE is asked for
    LPCWSTR mThemeClass;
    VYR::String mTooltipText;
    std::unique_ptr<VYR::Popup> mPopup; // the tooltip while it shows
    bool mPopupShown = false;           // since the mouse came
    std::uint32_t mTooltipTimerId = 0;
    std::int32_t mTooltipElapsedMs = 0;
    std::int32_t mToggleDown = 0;

    DECLARE_RESPONSE_TABLE(TBmpTxtButton);

private:
    bool IsPushButtonClass() const;
    bool IsInside(LPARAM lParam) const;
    void ReleasePress();
    void HideTooltip();
    // Glyph and text as the classic face places them, optionally moved when pressed.
    void PaintGlyphAndText(owl::TDC& dc, const owl::TRect& rect, bool pressedOffset);
};

} // namespace VYRControls
