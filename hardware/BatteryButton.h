// The small glyph button that shows one pod transmitter's battery state, in each row of the
// pod's settings sub-pane and in the transmitter strip of the pod's panel. Hovering shows a
// balloon with the transmitter, its state in words and the time of its last check; a click
// starts the battery test of that transmitter (BatteryTestSteps.h) on the engine's current
// data file, or stops the test that runs. The parent hears BN_CLICKED after every click.
//
// The glyph is redrawn only when the state read differs from the one shown (RefreshGlyph);
// ShowStateGlyph and ShowLastStateGlyph always redraw, and note what they show.
#pragma once

#include "base/String.h"
#include "controls/TBmpTxtButton.h"
#include "platform/owl/Bitmap.h"

#include <array>
#include <cstdint>
#include <memory>

namespace KymoRecurra {

class KymoSchedGlobal;
class BatteryTestRows;

class BatteryButton : public VYRControls::TBmpTxtButton {
public:
    // A flat button without tab stop at (x, y), width by height (the owners pass SizeForGlyph());
    // the engine is not owned.
    BatteryButton(owl::TWindow* parent, KymoSchedGlobal* engine, int id, int x, int y, int width, int height);
    ~BatteryButton() override;

    // The glyph's size with the button's margins.
    static SIZE SizeForGlyph();

    void ShowStateGlyph();
    // The last known state's glyph, or the empty battery when none is known.
    void ShowLastStateGlyph();
    // Redraws the glyph when the transmitter's state differs from the one shown; true then.
    bool RefreshGlyph();
    void ShowStatusBalloon();
    // Ends this button's part in a test: the timer killed, the current state's glyph, the last
    // known states restored, and the owning sub-pane offering its Run button again. The pod
    // lines are the caller's.
    void StopTest();
    // Stamps the transmitter's check with the time now and redraws the panel's button of it.
    void RecordCheck();
    // This button's own test runs.
    bool Testing() const noexcept { return mTestTimer != 0; }

    VYR::String mBalloonText;
    bool mBalloonShown = false;
    POINT mLastMouse{};
    KymoSchedGlobal* mEngine;
    std::int32_t mTx = 0; // 0-based; the owner sets it
    UINT_PTR mTestTimer = 0;
    double mTestCounter = 0.0;
    // The state whose glyph shows; kNoStateShown for the empty battery of a blink.
    std::int32_t mShownState = 0;
    static constexpr std::int32_t kNoStateShown = -1;
    // The all-rows test of the sub-pane that owns the button; null in the panel.
    BatteryTestRows* mOwnerSubpane = nullptr;

protected:
    void SetupWindow() override;

    LRESULT EvLButtonUp(WPARAM, LPARAM);
    LRESULT EvMouseMove(WPARAM, LPARAM);
    LRESULT EvSetCursor(WPARAM, LPARAM);
    void EvTimer(UINT id);

    DECLARE_RESPONSE_TABLE(BatteryButton);

private:
    void ShowGlyph(int resourceId);
    // Shows a balloon at the button; `text` replaced by the test's note while a test runs.
    void ShowBalloon(const VYR::String& text, int mouseTolerance);
    void CloseBalloon();
    // The pod back to rest after this button's test.
    void EndTest();

    // Glyphs by resource: good, low, critical, unknown, empty.
    std::array<std::unique_ptr<owl::TBitmap>, 5> mGlyphs;
    HWND mBalloon = nullptr; // the balloon last shown; it deletes itself
};

} // namespace KymoRecurra
