// The status panels' busy bar: while a recording is prepared or waited for, a short segment
// fading from a pale tail to a saturated head runs across it (CylonMotion). It is a gauge
// bound to control 1116 of the panel's template; the owners animate it by running a window
// timer on it (StartAnimation, StopAnimation), each tick moving the segment and repainting.
// A disabled bar ignores its timer and paints as a plain gauge.
#pragma once

#include "controls/CylonClassicPicture.h"
#include "controls/CylonMotion.h"
#include "platform/owl/Gauge.h"

#include <cstdint>

namespace VYRControls {

class VYRCylonProgressBar : public owl::TGauge {
public:
    static constexpr int kControlId = 1116;

    // Bound to control 1116 of the parent's template; the six values in between are not used.
    VYRCylonProgressBar(owl::TWindow* parent, int, int, int, int, int, int, COLORREF backColor);
    VYRCylonProgressBar(owl::TWindow* parent, COLORREF backColor);

    // Timer 1 at mIntervalMs; mTimerId and mRunning follow.
    void StartAnimation();
    void StopAnimation();
    // Stops the timer, puts the segment back to the left with its first colours, repaints, then
    // enables or disables the window. Answers whether it was disabled before.
    bool EnableWindow(bool enable);

    void Paint(owl::TDC& dc, bool erase, owl::TRect& rect) override;

    CylonMotion mMotion;
    bool mRunning = false; // the owners' timer runs
    std::int32_t mIntervalMs = 10;
    std::uint32_t mTimerId = 1;
    COLORREF mBackColor;

protected:
    LRESULT EvPaint(WPARAM, LPARAM);
    LRESULT EvEraseBackground(WPARAM, LPARAM);
    void EvTimer(UINT id);

    DECLARE_RESPONSE_TABLE(VYRCylonProgressBar);

private:
    CylonClassicPicture mClassicPicture; // the classic look, kept between paints
};

} // namespace VYRControls
