// OWL's glyph button: a push button that paints itself with a glyph (a bitmap) and its text.
// It keeps up to three cels of the glyph (normal, pressed, disabled) and its state as bits,
// and lays the glyph out left of the text, the two centred together on the face.
//
// Its painting runs in four steps that derived classes may replace, in this order: the
// default-button frame, the border, the face (glyph and text, then the focus mark while the
// button has the focus), each shrinking the rectangle for the next.
#pragma once

#include "platform/owl/Bitmap.h"
#include "platform/owl/Button.h"
#include "platform/owl/DC.h"

#include <memory>

namespace owl {

class TGlyphButton : public TButton {
public:
    // State bits (GetButtonState).
    static constexpr UINT kPushed = 0x0001;
    static constexpr UINT kFocus = 0x0002; // hot or focused
    static constexpr UINT kDefault = 0x0004;
    static constexpr UINT kDisabled = 0x0008;
    static constexpr UINT kShowText = 0x0010;
    static constexpr UINT kShowGlyph = 0x0020;
    static constexpr UINT kPushedCel = 0x0100;
    static constexpr UINT kDisabledCel = 0x0200;

    enum TGlyphType { gtUp = 0, gtDown = 1, gtDisabled = 2 };
    // Kinds of button: only the custom one, which brings no glyph or text of its own.
    static constexpr int kCustomButton = 16;

    TGlyphButton(TWindow* parent, int id, LPCWSTR text, int x, int y, int width, int height,
                 int buttonType = kCustomButton, bool isDefault = false, TModule* module = nullptr);
    TGlyphButton(TWindow* parent, int resourceId, TModule* module = nullptr);
    ~TGlyphButton() override;

    // The button takes the bitmap over (and deletes it) and repaints.
    void SetGlyph(HBITMAP bitmap, TGlyphType type = gtUp);
    // A cel, or null.
    HBITMAP GetGlyph(TGlyphType type) const noexcept;
    UINT GetButtonState() const noexcept { return mState; }

    void Paint(TDC& dc, bool erase, TRect& rect) override;

    // Places the text and the glyph, whose sizes the rectangles hold (at any origin), in the
    // face: side by side with a gap, the pair centred; either alone centred.
    void LayoutTextGlyph(const TRect& face, TRect& textRect, TRect& glyphRect) const;

protected:
    void SetupWindow() override;

    virtual void PaintBorder(TDC& dc, TRect& rect);
    virtual void PaintDefaultRect(TDC& dc, TRect& rect);
    virtual void PaintFace(TDC& dc, const TRect& rect);
    virtual void PaintFocus(TDC& dc, const TRect& rect);

    void SetState(UINT bits, bool on) noexcept { mState = on ? (mState | bits) : (mState & ~bits); }
    // Takes the focus state: the focus bit, and a repaint.
    void EvSetFocus(HWND lostFocus);
    void Repaint() { Invalidate(false); }

    // The glyph button's own handling; derived classes call it from theirs.
    LRESULT EvPaint(WPARAM, LPARAM);
    LRESULT EvLButtonDown(WPARAM, LPARAM);
    LRESULT EvMouseMove(WPARAM, LPARAM);
    // Releasing the pressed button over it clicks it.
    LRESULT EvLButtonUp(WPARAM, LPARAM);
    LRESULT EvKillFocus(WPARAM, LPARAM);
    LRESULT EvEnable(WPARAM, LPARAM);
    LRESULT EvKeyDown(WPARAM, LPARAM);
    LRESULT EvKeyUp(WPARAM, LPARAM);
    LRESULT EvSetFocusMessage(WPARAM, LPARAM);
    LRESULT EvSetState(WPARAM, LPARAM);
    LRESULT EvGetState(WPARAM, LPARAM);
    LRESULT EvSetStyle(WPARAM, LPARAM);
    LRESULT EvSetText(WPARAM, LPARAM);
    LRESULT EvEraseBackground(WPARAM, LPARAM);
    // The parent hears BN_CLICKED from the button.
    void NotifyClicked();

    static constexpr int kGlyphTextGap = 4;

    DECLARE_RESPONSE_TABLE(TGlyphButton);

private:
    UINT mState = 0;
    std::unique_ptr<TBitmap> mCels[3];
};

} // namespace owl
