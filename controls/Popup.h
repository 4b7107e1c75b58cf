// The plain tooltip that error markers and glyph buttons show while the mouse rests on them: a
// disabled, bordered pop-up in pale yellow with the text wrapped at 300 pixels, just below and
// right of the pointer, kept on the work area and never activated. The owner makes it with new
// and deletes it to hide it. While the host keeps the application hidden, it exists unseen.
#pragma once

#include "base/String.h"
#include "platform/owl/Font.h"
#include "platform/owl/ResponseTable.h"
#include "platform/owl/Window.h"

namespace VYR {

class Popup : public owl::TWindow {
public:
    // `screenPoint` is the pointer's position; the pop-up's corner goes 2 pixels below and right
    // of it. The window is made at once.
    Popup(owl::TWindow* parent, const POINT& screenPoint, const String& text);
    ~Popup() override;

    bool Create() override;
    // The text in black on the pale yellow, wrapped, a pixel right of the client area's edge.
    void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

protected:
    // Moves the pop-up onto the work area of the monitor nearest the requested position.
    void SetupWindow() override;

private:
    LRESULT EvEraseBkgnd(WPARAM dc, LPARAM);
    // Hands WM_PAINT's context to Paint.
    LRESULT EvPaint(WPARAM, LPARAM);
    void ShowUnlessHidden();

    String mText;
    owl::TFont mFont; // a copy of the default GUI font
    POINT mRequestedPosition;

    DECLARE_RESPONSE_TABLE(Popup);
};

} // namespace VYR
