// The time edit: a time display edit with a unit, a range, and a check of the typed text
// whose problems it writes into the error marker that it owns. The parent hears WM_NOTIFY with
// the edit's id: kTimeNotifyFocus when it gets the focus, kTimeNotifyFocusLost after it has
// lost it and shown the value again in the form typed, kTimeNotifyValueChanged after every
// change of its text (unless suppressed); these three carry the edit's window handle.
//
// Inside the edit, the value's number is in the edit's unit for the plain units (0 to 4) and
// in seconds for the clock units; GetValue answers seconds.
#pragma once

#include "controls/TSSTimeControl.h"
#include "controls/TimeUnitsValue.h"

#include <memory>

namespace VYRControls {
class ErrorProvider;
}

namespace VYRTimeUnitCtrl {

inline constexpr UINT kTimeNotifyFocus = 7;
inline constexpr UINT kTimeNotifyFocusLost = 8;
inline constexpr UINT kTimeNotifyValueChanged = 78;

class STimeEdit : public VYRTimeGUI::TSSTimeControl {
public:
    // The marker is bound to its own template static; the edit deletes it with itself.
    STimeEdit(owl::TWindow* parent, int resourceId, std::unique_ptr<VYRControls::ErrorProvider> errorProvider);
    ~STimeEdit() override;

    using TSSTimeControl::SetValue;
    // Stores the value and shows it in its unit; a status other than valid and "wrong unit"
    // shows its message.
    void SetValue(const TimeUnitsValue& value);
    // The text in seconds, the edit's unit, status valid and no text.
    TimeUnitsValue GetValue() const;
    // The patterns, then the range; the first failure decides.
    TimeValidationResult Validate() const;
    TimeValidationResult MatchTimePatterns(std::u16string_view text) const;
    TimeValidationResult CheckRange() const;
    // The status's title and content in the marker, shown while the edit is enabled.
    void ShowError(std::int32_t status);
    void SetErrorMessage(bool show, const VYR::String& title, const VYR::String& content);
    // Clock text in seconds.
    double ParseClockText(std::u16string_view text) const;
    // The display mode, the ready flag and the text from the stored value.
    void ApplyUnit();

    std::u16string FormatHms(double seconds) const override;
    std::u16string FormatMs(double seconds) const override;

    VYRControls::ErrorProvider* GetErrorProvider() const noexcept { return mErrorProvider.get(); }
    const TimeUnitsValue& StoredValue() const noexcept { return mTimeValue; }

    double mMinimum = 0; // seconds
    double mMaximum = 0;
    bool mSuppressNotify = false; // no kTimeNotifyValueChanged
    bool mWholeSeconds = false;   // the seconds unit shows whole numbers

protected:
    void EvFocusGained();
    void EvFocusLost();
    void EvTextChanged();

private:
    void NotifyFromHere(UINT code);

    std::unique_ptr<VYRControls::ErrorProvider> mErrorProvider;
    TimeUnitsValue mTimeValue;

    DECLARE_RESPONSE_TABLE(STimeEdit);
};

} // namespace VYRTimeUnitCtrl
