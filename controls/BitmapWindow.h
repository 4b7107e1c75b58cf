// A static that paints a small bitmap with its top-left pixel's colour transparent on the
// dialog's face, as the invalid-settings message shows its mark.
#pragma once

#include "platform/owl/Bitmap.h"
#include "platform/owl/DC.h"
#include "platform/owl/Static.h"

#include <memory>

namespace VYRControls {

class BitmapWindow : public owl::TStatic {
public:
    // Which part of the bitmap the window shows.
    enum Alignment : LONG {
        kBottom = 1,       // its bottom part when the bitmap is taller than the window
        kCentre = 2,       // its middle when it is larger
        kWhole = 3,        // all of it, fitted to the window
        kSizeToBitmap = 4, // all of it, the window sized to it at set-up
    };

    // Bound to the template's control `resourceId`; the bitmap (may be null) is the window's.
    BitmapWindow(owl::TWindow* parent, int resourceId, LONG alignment, HBITMAP bitmap, owl::TModule* module = nullptr);
    ~BitmapWindow() override;

    // The face, then the bitmap's part that falls into `rect`: a partial repaint draws the same
    // picture as a whole one.
    void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
    // Enables or disables the window itself.
    void EnableWindow(bool enable);

    bool Find(owl::TEventInfo& info) override;

    LONG GetAlignment() const noexcept { return mAlignment; }
    // The part of the bitmap that fills the whole window.
    owl::TRect SourceRect() const;

protected:
    void SetupWindow() override;

private:
    LRESULT EvPaint();

    LONG mAlignment;
    std::unique_ptr<owl::TBitmap> mBitmap;
    owl::TRect mSourceRect; // (0, 0, width, height) of the window, recorded at set-up
    owl::TRect mWindowRect;
};

} // namespace VYRControls
