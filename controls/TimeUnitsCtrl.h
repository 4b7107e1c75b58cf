// The unit combo box beside a time edit, which it owns: together they edit one duration. The
// owner hands in and takes out a TimeUnitsValue in seconds; the combo lists the units from
// mFirstUnit to mLastUnit (seconds to h:mm:ss unless changed before the window is made),
// converts the shown number when the user switches between a clock unit and a plain one,
// checks that the text suits the unit and keeps the edit's range. After a change of the unit
// the parent hears WM_NOTIFY kTimeNotifyValueChanged with the combo's id, unless the edit's
// notifications are suppressed.
//
// The edit is made before the combo, so that its parent, which deletes its children last
// first, deletes the combo first and the combo the edit.
#pragma once

#include "controls/STimeEdit.h"
#include "controls/TimeUnitsValue.h"
#include "controls/ValidComboBox.h"

#include <cstdint>
#include <memory>

namespace VYRTimeUnitCtrl {

// Bits of TimeUnitsCtrl::mOptions: how a text that does not suit the unit shows, beside the
// edit's marker.
enum TimeUnitsOption : std::int32_t {
    kShowMismatchBalloon = 0x1, // a balloon over the combo when the mouse comes
    kShowMismatchFont = 0x2,    // the combo in the controls' alternate font
};

class TimeUnitsCtrl : public ValidComboBox {
public:
    TimeUnitsCtrl(owl::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit, const TimeUnitsValue& value,
                  double minimum, double maximum);
    ~TimeUnitsCtrl() override;

    // Stores the value (seconds), shows it in its unit and selects the unit; a unit outside
    // the list is taken as the nearest end of the list.
    void SetValue(const TimeUnitsValue& value);
    // Validates; the seconds, the selected unit, the failing status (valid: 0) and the text
    // as typed.
    TimeUnitsValue GetValue();
    // Whether the text suits the unit and the edit's patterns and range; shows or clears the
    // messages.
    TimeValidationResult Validate();
    TimeValidationResult CheckFormat(const TimeUnitsValue& stored, std::u16string_view text) const;
    void ShowError(std::int32_t status);
    // The edit's text read in its display mode: seconds for clock text, else its number.
    virtual double GetEditSeconds() const;
    // Shows the edit's marker when enabling an invalid value, hides it otherwise; then the
    // edit and the combo.
    void EnableWindow(bool enable);
    void ShowWindow(int command);
    void SetBalloonMessage(const VYR::String& title, const VYR::String& content, bool enabled);

    STimeEdit* GetEdit() const noexcept { return mEdit.get(); }
    // The unit's name as the list shows it, in the user's time separator.
    static VYR::String UnitName(std::int32_t unit);

    std::int32_t mOptions = 0; // TimeUnitsOption bits
    std::int32_t mFirstUnit = kTimeUnitSeconds;
    std::int32_t mLastUnit = kTimeUnitClockHourMinSec;

protected:
    void SetupWindow() override;
    void FillUnits();
    void SecondsToUnit();
    void ConvertToSelectedUnit();

    void EvSelChange();
    LRESULT EvMouseMove(WPARAM, LPARAM);

private:
    // The stored unit inside the list, selected.
    void SelectStoredUnit();
    void SwitchFont(bool alternate);
    void NotifyParent();

    std::unique_ptr<STimeEdit> mEdit;
    TimeUnitsValue mValue; // the number in the selected unit; seconds for the clock units
    std::int32_t mPreviousUnit;
    bool mBalloonEnabled = false;
    VYR::String mBalloonTitle;
    VYR::String mBalloonContent;
    POINT mLastMousePos{0, 0};
    bool mErrorsCleared = true;
    double mMinimum;
    double mMaximum;
    bool mAlternateFont = false;

    DECLARE_RESPONSE_TABLE(TimeUnitsCtrl);
};

} // namespace VYRTimeUnitCtrl
