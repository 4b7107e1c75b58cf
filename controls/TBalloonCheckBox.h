// A check box that explains itself: once the mouse has rested on it for the hover delay, a
// balloon with a title, a content text and an icon opens at its top-left corner. A click or a
// key press keeps balloons away until the mouse has left; a move of more than 3 pixels while
// the delay runs starts it again, and after it has run out opens a new balloon at once. The
// balloon deletes itself; the check box keeps no pointer to it.
//
// The owners write the public fields directly:
//
//   box->mTitle = title;
//   box->mContent = fullPath;
#pragma once

#include "platform/owl/CheckBox.h"

#include <cstdint>
#include <string>

namespace VYRControls {

class TBalloonCheckBox : public owl::TCheckBox {
public:
    TBalloonCheckBox(owl::TWindow* parent, int resourceId, owl::TModule* module = nullptr);

    bool mBalloonEnabled = true;   // false: no balloon, the check box works as any other
    bool mTrackingMouse = false;   // a WM_MOUSELEAVE is asked for
    bool mHoverElapsed = false;    // the hover delay ran out since the mouse came
    bool mSuppressed = false;      // a click or a key since the mouse came: no balloon
    std::int32_t mAutoCloseMs = 0; // 0: the balloon stays until it closes by itself
    std::int32_t mHoverDelayMs = 750;
    std::uint32_t mBalloonOptions = 0x4C00; // WTL::BalloonOption bits
    std::u16string mTitle = u"Title";
    std::u16string mContent = u"Content";
    LPCWSTR mIconResource; // a system icon by name; null: no icon
    POINT mLastMousePos{}; // client coordinates

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    LRESULT EvMouseMove(WPARAM, LPARAM);
    LRESULT EvButtonOrKeyDown(WPARAM, LPARAM);
    void EvTimer(UINT id);

    // Opens a new balloon over the check box with the fields as they are now.
    virtual void OpenBalloon();

    DECLARE_RESPONSE_TABLE(TBalloonCheckBox);
};

} // namespace VYRControls
