// An edit that shows a number of seconds as clock text (h:mm:ss or m:ss), as a number with
// decimals or as a whole number, in the user's decimal and time separators, and reads its text
// back. Nothing is written into the field until a unit has been applied (the ready flag).
// Enter sends the parent WM_NOTIFY kTimeNotifyEnter and types nothing; a change of the text
// that the control did not make itself sends kTimeNotifyTextChanged. Both carry the control id
// and a null window handle, so that the parent's own table hears them.
#pragma once

#include "platform/owl/Edit.h"

#include <cstdint>
#include <string>

namespace VYRTimeGUI {

enum TTimeDisplayMode : std::int32_t {
    kDisplayHms = 0,     // h:mm:ss
    kDisplayDecimal = 1, // a number with decimals
    kDisplayInteger = 2, // rounded half away from zero
    kDisplayMs = 3,      // m:ss
};

inline constexpr UINT kTimeNotifyEnter = 512;
inline constexpr UINT kTimeNotifyTextChanged = 768;

class TSSTimeControl : public owl::TEdit {
public:
    TSSTimeControl(owl::TWindow* parent, int resourceId, UINT textLimit = 0, owl::TModule* module = nullptr);

    // Stores the value. A resolution of 0 or less: 6 decimals with trailing zeros stripped; a
    // positive one: as many decimals as its fraction has (0.001 gives 3), padded. Then
    // refreshes the text.
    void SetValue(double value, double resolution);
    double GetValueNumber() const noexcept { return mValue; }
    // Writes the value in the display mode, while the ready flag is set; keeps the selection
    // when it still fits, else puts the caret at the end.
    void RefreshText();
    // The text as a number: clock text in the clock modes, else a plain number; 0 when it
    // cannot be read.
    virtual double ParseText() const;

    // The value in fixed notation with the decimals, in the user's decimal separator.
    std::u16string FormatDecimal(double value) const;
    virtual std::u16string FormatHms(double seconds) const;
    virtual std::u16string FormatMs(double seconds) const;

    bool PreProcessMsg(MSG& message) override;

    // The text read as a plain number, in the user's notation; 0 when it cannot be read.
    static double ReadNumber(std::u16string_view text);
    // Clock text read from the right: each piece behind a time separator counts 60 times the
    // one after it, a '-' negates what stands behind it. Fewer than 2 characters: a number.
    static double ReadClockText(std::u16string_view text, char16_t timeSeparator);

    TTimeDisplayMode mDisplayMode = kDisplayHms;
    bool mStripZeros = true;
    double mValue = 0;
    bool mReady = false;      // a unit has been applied: the text may be written
    bool mRefreshing = false; // the control is rewriting its own text
    char16_t mDecimalSeparator;
    char16_t mTimeSeparator;
    std::int32_t mDecimals = 6;
    double mResolution = 1e-6;
    bool mBlockLetters = false; // keys 'A' to 'Z' are kept from the field

protected:
    // The clock pieces of the absolute value, and the sign and fraction texts.
    struct ClockParts {
        std::u16string sign;
        double hours = 0;
        double minutes = 0;
        double wholeSeconds = 0;
        std::u16string fraction; // begins with the decimal separator; empty with 0 decimals
        bool fractionUsable = true;
    };
    ClockParts SplitClock(double seconds) const;
    // A whole number of any size, rounded half away from zero, at least `width` digits; never
    // "-0".
    static std::u16string WholeText(double value, int width = 0);
    // Sends the parent WM_NOTIFY with the code and the id, from `from`.
    void NotifyParent(UINT code, HWND from);

    void EvChange();

    DECLARE_RESPONSE_TABLE(TSSTimeControl);
};

} // namespace VYRTimeGUI
