// The marker beside a dialog's input field that tells the user what is wrong with it: a small
// error, warning or information icon bound to a placeholder static of the template, which
// shows its title and content in a balloon when the user points at it or clicks it, or in
// tooltip mode shows the content in a pop-up while the mouse rests on it.
//
// Owners need no operation of their own: they write mTitle and mContent and ShowWindow(SW_SHOW)
// it; they clear it with two empty texts and ShowWindow(SW_HIDE). A hidden marker means that
// the field is valid.
//
//   marker->mTitle = title;
//   marker->mContent = content;
//   marker->ShowWindow(SW_SHOW);
#pragma once

#include "base/String.h"
#include "platform/comctl/ImageList.h"
#include "platform/owl/Static.h"

#include <boost/function.hpp>

#include <cstdint>
#include <memory>

namespace VYR {
class Popup;
}

namespace VYRControls {

// Bits of ErrorProvider::mStyle. After set-up exactly one mode and one icon are set.
enum ErrorProviderStyle : std::uint32_t {
    kErrorProviderBalloon = 0x1, // hovering or clicking opens the balloon
    kErrorProviderTooltip = 0x2, // hovering shows mContent in a pop-up
    kErrorProviderIconOnly = 0x4,
    kErrorProviderErrorIcon = 0x8,
    kErrorProviderWarningIcon = 0x10,
    kErrorProviderInfoIcon = 0x20,
    kErrorProviderLink = 0x40, // the balloon shows mLinkText as a link that runs mOnLinkClick
};

class ErrorProvider : public owl::TStatic {
public:
    // Bound to the template's static `resourceId`. Builds the three icons at 12 pixels per
    // 96 dpi; when any stock icon cannot be had there are none, and the marker still works.
    ErrorProvider(owl::TWindow* parent, int resourceId);
    ~ErrorProvider() override;

    // The icon of the style at (0, 0), nothing without icons.
    void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;
    bool PaintsItself() const override { return true; }
    // A new balloon for the texts as they are; it deletes itself when it closes.
    void ShowBalloon();

    // Balloon on hover and click with the error icon; owners may change it before set-up.
    std::uint32_t mStyle = kErrorProviderBalloon | kErrorProviderErrorIcon;
    HIMAGELIST mIcons = nullptr; // error, warning, information; owned
    VYR::String mTitle;
    VYR::String mContent;
    VYR::String mLinkText;
    POINT mLastMousePos{0, 0};            // client coordinates of the last balloon opened by hovering
    boost::function<void()> mOnClick;     // every left-button press
    boost::function<void()> mOnLinkClick; // handed to the balloon as its link's action
    std::unique_ptr<VYR::Popup> mPopup;
    bool mPopupShown = false; // since the mouse last came
    std::int32_t mHoverMs = 0;
    bool mTrackingMouse = false; // a WM_MOUSELEAVE is asked for

    // The style's groups settled: the first icon bit set of warning, error, information (else
    // error), the first mode bit of balloon, tooltip, icon only (else balloon).
    static std::uint32_t NormalisedStyle(std::uint32_t style);

protected:
    // Adds SS_NOTIFY, settles the style, and takes the icon's size with its bottom-left corner
    // where the template's was.
    void SetupWindow() override;

    LRESULT EvMouseMove(WPARAM, LPARAM);
    LRESULT EvLButtonDown(WPARAM, LPARAM);
    LRESULT EvOtherButtonDown(WPARAM, LPARAM);
    LRESULT EvMouseLeave(WPARAM, LPARAM);
    void EvTimer(UINT id);

private:
    // What hovering or a press starts: a balloon, or the pop-up's timer.
    void ArmHoverTimer();
    void PressOpens();

    DECLARE_RESPONSE_TABLE(ErrorProvider);
};

} // namespace VYRControls
