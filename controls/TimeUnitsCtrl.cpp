/*
 * Holds a duration in mValue as the number shown in the selected unit, and converts from and to
 * seconds where values come in and go out. SetupWindow and SetValue fit the unit to the list and
 * then scale the seconds; GetValue validates and scales back. A new selection runs through
 * EvSelChange, which converts, validates and tells the parent. Validate rereads the edit into
 * mValue. ShowError marks a text that does not suit its unit, by font or by a balloon that
 * EvMouseMove opens.
 */
#include "controls/TimeUnitsCtrl.h"

#include "base/LocaleInfo.h"
#include "base/OFormatStringStream.h"
#include "controls/BalloonHelp.h"
#include "controls/ErrorProvider.h"
#include "controls/ModuleFonts.h"
#include "hostclient/ModuleString.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace VYRTimeUnitCtrl {

namespace {

constexpr UINT kMismatchTitle = 456;
constexpr UINT kMismatchContent = 457;
// Moves of no more than this many pixels open no new balloon.
constexpr int kMoveSlack = 3;
constexpr DWORD kBalloonOptions = 0x7E00;
// Beyond these a clock value switched to a small plain unit, or hours to a clock unit, is
// capped.
constexpr double kCappedNumber = 10000;
// kCappedNumber hours in seconds, 10000 * 3600, so that the result does not jump at the cap.
constexpr double kCappedClockSeconds = 36000000;

bool IsClockUnit(std::int32_t unit)
{
    return unit == kTimeUnitClockMinSec || unit == kTimeUnitClockHourMinSec;
}

bool IsPlainUnit(std::int32_t unit)
{
    return unit >= kTimeUnitMicroseconds && unit <= kTimeUnitHours;
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(TimeUnitsCtrl, ValidComboBox)
    EV_NOTIFY_AT_CHILD(CBN_SELCHANGE, EvSelChange),
    EV_MESSAGE(WM_MOUSEMOVE, EvMouseMove),
END_RESPONSE_TABLE;
// clang-format on

TimeUnitsCtrl::TimeUnitsCtrl(owl::TWindow* parent, int resourceId, std::unique_ptr<STimeEdit> edit,
                             const TimeUnitsValue& value, double minimum, double maximum)
    : ValidComboBox(parent, resourceId), mEdit(std::move(edit)), mValue(value), mPreviousUnit(value.mUnit),
      mMinimum(minimum), mMaximum(maximum)
{
}

TimeUnitsCtrl::~TimeUnitsCtrl() = default;

VYR::String TimeUnitsCtrl::UnitName(std::int32_t unit)
{
    const char16_t separator = LocaleInfo::Get().mTimeSeparator[0];
    switch (unit) {
    case kTimeUnitMicroseconds: {
        VYR::String name(u"\u00B5");
        name.Append(ModuleString(454).c_str());
        return name;
    }
    case kTimeUnitMilliseconds:
        return ModuleString(455);
    case kTimeUnitSeconds:
        return ModuleString(454);
    case kTimeUnitMinutes:
        return ModuleString(453);
    case kTimeUnitHours:
        return ModuleString(452);
    case kTimeUnitClockMinSec: {
        VYR::OFormatStringStream name(ModuleString(451));
        name << separator;
        return name.str();
    }
    case kTimeUnitClockHourMinSec: {
        VYR::OFormatStringStream name(ModuleString(450));
        name << separator << separator;
        return name.str();
    }
    default:
        return VYR::String();
    }
}

void TimeUnitsCtrl::SetupWindow()
{
    ValidComboBox::SetupWindow();
    FillUnits();
    SelectStoredUnit();
    SecondsToUnit();
    if (mEdit) {
        mEdit->mMinimum = mMinimum;
        mEdit->mMaximum = mMaximum;
        mEdit->SetValue(mValue);
    }
    if (mValue.mStatus == kTimeValueWrongUnit)
        ShowError(kTimeValueWrongUnit);
}

// A unit is its list index plus mFirstUnit: with the default first unit 2, index 3 is unit 5,
// m:ss. Sorting the list, or changing mFirstUnit once it is filled, would break this.
void TimeUnitsCtrl::FillUnits()
{
    ClearList();
    for (std::int32_t unit = mFirstUnit; unit <= mLastUnit; ++unit)
        AddString(UnitName(unit).c_str());
}

// Has to run before SecondsToUnit, which scales by the unit settled here: 0.5 s stored as
// milliseconds, with a list that starts at seconds, becomes unit 2 at index 0 and stays 0.5.
// mFirstUnit must not exceed mLastUnit.
void TimeUnitsCtrl::SelectStoredUnit()
{
    mValue.mUnit = std::clamp(mValue.mUnit, mFirstUnit, mLastUnit);
    SetSelIndex(mValue.mUnit - mFirstUnit);
    mPreviousUnit = mValue.mUnit;
}

// Scales in place, so it must run once for a value taken in; a second run would scale it again. 90
// s becomes 1.5 for minutes and stays 90 for seconds and the clock units.
void TimeUnitsCtrl::SecondsToUnit()
{
    switch (mValue.mUnit) {
    case kTimeUnitMicroseconds:
        mValue.mSeconds *= 1e6;
        break;
    case kTimeUnitMilliseconds:
        mValue.mSeconds *= 1000;
        break;
    case kTimeUnitMinutes:
        mValue.mSeconds /= 60;
        break;
    case kTimeUnitHours:
        mValue.mSeconds /= 3600;
        break;
    default:
        break;
    }
}

void TimeUnitsCtrl::SetValue(const TimeUnitsValue& value)
{
    mValue = value;
    if (GetHandle() == nullptr)
        return; // set-up converts and shows it
    // The unit that the edit shows is the one selected, and the next switch converts from it.
    SelectStoredUnit();
    SecondsToUnit();
    if (mEdit)
        mEdit->SetValue(mValue);
    if (mValue.mStatus == kTimeValueWrongUnit)
        ShowError(kTimeValueWrongUnit);
}

double TimeUnitsCtrl::GetEditSeconds() const
{
    return mEdit ? mEdit->ParseText() : 0;
}

// Validate has to come first: it rereads the edit into mValue.mSeconds, even when the check fails,
// and the scaling below starts from that number. With 1.5 typed and minutes selected, the answer
// is 90 seconds. Without a selection the stored unit is used.
TimeUnitsValue TimeUnitsCtrl::GetValue()
{
    const TimeValidationResult result = Validate();
    const int selected = GetSelIndex();
    const std::int32_t unit = selected >= 0 ? selected + mFirstUnit : mValue.mUnit;
    double seconds = 0;
    switch (unit) {
    case kTimeUnitMicroseconds:
        seconds = mValue.mSeconds / 1e6;
        break;
    case kTimeUnitMilliseconds:
        seconds = mValue.mSeconds / 1000;
        break;
    case kTimeUnitMinutes:
        seconds = mValue.mSeconds * 60;
        break;
    case kTimeUnitHours:
        seconds = mValue.mSeconds * 3600;
        break;
    default:
        seconds = GetEditSeconds();
        break;
    }
    const std::u16string text = mEdit ? mEdit->GetText() : std::u16string();
    return TimeUnitsValue(seconds, unit, result.ok ? kTimeValueValid : result.status,
                          VYR::String(text.c_str(), static_cast<std::ptrdiff_t>(text.size())));
}

// The first failing test gives the status: no text, then text and unit at odds, then the edit's
// own finding. The time separator marks a clock text, so where it is a colon, 90 fails for m:ss
// and 1:30 fails for minutes.
TimeValidationResult TimeUnitsCtrl::CheckFormat(const TimeUnitsValue& stored, std::u16string_view text) const
{
    if (text.empty())
        return {false, kTimeValueNoText};
    const char16_t separator = LocaleInfo::Get().mTimeSeparator[0];
    const bool clockText = text.find(separator) != std::u16string_view::npos;
    if ((IsPlainUnit(stored.mUnit) && clockText) || (IsClockUnit(stored.mUnit) && !clockText))
        return {false, kTimeValueWrongUnit};
    if (mEdit) {
        const TimeValidationResult edit = mEdit->Validate();
        if (!edit.ok)
            return edit;
    }
    // The stored status comes back on a pass, so callers should go by ok.
    return {true, stored.mStatus};
}

// Checks the text against the stored unit and moves mValue on to the selected one only when that
// passes; the number is reread either way. Without an edit the text is empty and the answer is
// kTimeValueNoText.
TimeValidationResult TimeUnitsCtrl::Validate()
{
    const std::u16string text = mEdit ? mEdit->GetText() : std::u16string();
    TimeValidationResult result = CheckFormat(mValue, text);
    if (result.ok) {
        const int selected = GetSelIndex();
        if (selected >= 0)
            mValue.mUnit = selected + mFirstUnit;
        mValue.mSeconds = GetEditSeconds();
        result = mEdit ? mEdit->Validate() : TimeValidationResult{};
    }
    if (result.ok) {
        // Clearing runs on the first pass after a failed check, which spares later passes the font
        // and message calls.
        if (!mErrorsCleared) {
            if ((mOptions & kShowMismatchFont) != 0) {
                if (mAlternateFont)
                    SwitchFont(false);
                mValid = true;
            }
            if ((mOptions & kShowMismatchBalloon) != 0)
                SetBalloonMessage(VYR::String(), VYR::String(), false);
            if (mEdit)
                mEdit->SetErrorMessage(false, VYR::String(), VYR::String());
            mErrorsCleared = true;
        }
        return result;
    }
    ShowError(result.status);
    mValue.mSeconds = GetEditSeconds();
    mErrorsCleared = false;
    return result;
}

// The edit hears of any status, but the combo reacts to a wrong unit alone. With both option bits
// set the font wins and no balloon is prepared. mValid prevents a second switch of the font.
void TimeUnitsCtrl::ShowError(std::int32_t status)
{
    if (mEdit)
        mEdit->ShowError(status);
    if (status != kTimeValueWrongUnit)
        return;
    if ((mOptions & kShowMismatchFont) != 0) {
        if (mValid) {
            mValid = false;
            SwitchFont(true);
        }
    } else if ((mOptions & kShowMismatchBalloon) != 0) {
        SetBalloonMessage(ModuleString(kMismatchTitle), ModuleString(kMismatchContent), true);
    }
}

void TimeUnitsCtrl::SwitchFont(bool alternate)
{
    mAlternateFont = alternate;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(alternate ? VYR::AlternateFont() : VYR::PlainFont()), TRUE);
}

void TimeUnitsCtrl::EnableWindow(bool enable)
{
    if (mEdit) {
        // Disabling runs no check, because && stops at a false enable, and just hides the marker.
        const bool show = enable && !Validate().ok;
        if (VYRControls::ErrorProvider* marker = mEdit->GetErrorProvider())
            marker->ShowWindow(show ? SW_SHOW : SW_HIDE);
        mEdit->EnableWindow(enable);
    }
    ValidComboBox::EnableWindow(enable);
}

void TimeUnitsCtrl::ShowWindow(int command)
{
    if (mEdit)
        mEdit->ShowWindow(command);
    ValidComboBox::ShowWindow(command);
}

void TimeUnitsCtrl::SetBalloonMessage(const VYR::String& title, const VYR::String& content, bool enabled)
{
    mBalloonTitle = title;
    mBalloonContent = content;
    mBalloonEnabled = enabled;
}

// Converts the number only between clock and plain units: 1:30 reads as 90 and becomes 1.5 for
// minutes, and 1.5 minutes becomes 90 for a clock unit. Between two plain units the number stays
// as typed, so 5 seconds becomes 5 minutes.
void TimeUnitsCtrl::ConvertToSelectedUnit()
{
    if (!mEdit)
        return;
    const int selected = GetSelIndex();
    if (selected < 0)
        return;
    const std::int32_t unit = selected + mFirstUnit;
    const std::int32_t previous = mPreviousUnit;
    // Read before SetValue below gives the edit the new unit, while the text still has the form of
    // the previous one.
    double number = mEdit->ParseText();
    if (IsClockUnit(previous) && IsPlainUnit(unit)) {
        switch (unit) {
        case kTimeUnitMicroseconds:
            number = number > 1 ? kCappedNumber : number * 1e6;
            break;
        case kTimeUnitMilliseconds:
            number = number > 3600 ? kCappedNumber : number * 1000;
            break;
        case kTimeUnitMinutes:
            number /= 60;
            break;
        case kTimeUnitHours:
            number /= 3600;
            break;
        default:
            break; // seconds: the clock value is its number
        }
    } else if (IsPlainUnit(previous) && IsClockUnit(unit)) {
        switch (previous) {
        case kTimeUnitMicroseconds:
            number /= 1e6;
            break;
        case kTimeUnitMilliseconds:
            number /= 1000;
            break;
        case kTimeUnitMinutes:
            number *= 60;
            break;
        case kTimeUnitHours:
            number = number > kCappedNumber ? kCappedClockSeconds : number * 3600;
            break;
        default:
            break;
        }
    }
    mValue = TimeUnitsValue(number, unit);
    mEdit->SetValue(mValue);
    mEdit->RefreshText();
    mPreviousUnit = unit;
}

void TimeUnitsCtrl::NotifyParent()
{
    HWND parent = GetParentH();
    if (parent == nullptr || (mEdit && mEdit->mSuppressNotify))
        return;
    NMHDR header{GetHandle(), static_cast<UINT_PTR>(GetId()), kTimeNotifyValueChanged};
    SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetId()), reinterpret_cast<LPARAM>(&header));
}

// Conversion comes before Validate, which checks the text against mValue.mUnit, and that names the
// former unit until then. The parent is told last, so that it finds the converted value if it asks
// for it.
void TimeUnitsCtrl::EvSelChange()
{
    ConvertToSelectedUnit();
    Validate();
    if (mEdit) {
        mEdit->SetSelection(0, -1);
        ::SetFocus(mEdit->GetHandle());
    }
    NotifyParent();
}

LRESULT TimeUnitsCtrl::EvMouseMove(WPARAM, LPARAM lParam)
{
    if (mBalloonEnabled && (mOptions & kShowMismatchBalloon) != 0) {
        const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
        const long long dx = point.x - mLastMousePos.x;
        const long long dy = point.y - mLastMousePos.y;
        // Compares squares: a move by 2 and 2 pixels gives 8, within the 9 allowed, while 3 and 1
        // gives 10 and opens a balloon. mLastMousePos changes only here, so small moves add up
        // until they pass the slack.
        if (dx * dx + dy * dy > kMoveSlack * kMoveSlack) {
            mLastMousePos = point;
            auto* balloon = new WTL::CBalloonHelp; // deletes itself when it closes
            balloon->SetAnchorWindow(GetHandle());
            balloon->SetStockIcon(SIID_WARNING);
            if (!balloon->Create(GetHandle(), mBalloonTitle.c_str(), mBalloonContent.c_str(), nullptr, kBalloonOptions))
                delete balloon; // no window, so nothing closes to delete it
        }
    }
    return DefaultProcessing();
}

} // namespace VYRTimeUnitCtrl
