/*
 * Converts between typed time text and seconds, and reports on the text to the parent and the
 * error marker. SetValue stores a value, and ApplyUnit picks the display mode and writes the text.
 * A change of text is matched against the patterns only; the range waits for Validate, which runs
 * when the focus leaves. mTimeValue keeps the value last set rather than the typed text, and its
 * unit steers the conversion in GetValue.
 */
#include "controls/STimeEdit.h"

#include "base/OFormatStringStream.h"
#include "base/UserDefaultStdLocale.h"
#include "controls/AnchoredPattern.h"
#include "controls/ErrorProvider.h"
#include "hostclient/ModuleString.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace VYRTimeUnitCtrl {

namespace {

// Both title and content are string ids, which ShowError loads through ModuleString.
struct StatusMessage {
    std::int32_t status;
    UINT title;
    UINT content;
};

constexpr StatusMessage kMessages[] = {
    {kTimeValueNoText, 460, 461},       {kTimeValueBadText, 458, 459},      {kTimeValueWrongUnit, 456, 457},
    {kTimeValueBelowMinimum, 462, 463}, {kTimeValueAboveMaximum, 464, 465},
};

// The separators that fill each pattern's placeholders: T time, D decimal, M minus.
enum Filler : char { kNone = 0, kTime = 'T', kDecimal = 'D', kMinus = 'M' };

// The fillers go to %1, %2 and %3 in turn, and kNone ends the list early.
struct PatternSource {
    const char16_t* format;
    std::array<Filler, 3> fillers;
};

// One match is enough, so the order does not affect the answer. With ':' and '.' the first entry
// accepts 1:02:03.5. Digits around a separator are optional, and a lone minus passes, so the first
// keystroke of a negative value raises no message.
constexpr PatternSource kPatterns[] = {
    {u"^[0-9]*[\\%1][0-9]*[\\%2][0-9]*[\\%3][0-9]*$", {kTime, kTime, kDecimal}},
    {u"^[0-9]*[\\%1][0-9]*[\\%2][0-9]*$", {kTime, kTime, kNone}},
    {u"^[0-9]*[\\%1][0-9]*[\\%2][0-9]*$", {kTime, kDecimal, kNone}},
    {u"^[0-9]*[\\%1][0-9]*$", {kTime, kNone, kNone}},
    {u"^[0-9]*[\\%1][0-9]*$", {kDecimal, kNone, kNone}},
    {u"^[0-9]+$", {kNone, kNone, kNone}},
    {u"^[\\%1][0-9]*[\\%2][0-9]*[\\%3][0-9]*$", {kMinus, kTime, kTime}},
    {u"^[\\%1][0-9]*[\\%2][0-9]*[\\%3][0-9]*$", {kMinus, kTime, kDecimal}},
    {u"^[\\%1][0-9]*[\\%2][0-9]*$", {kMinus, kTime, kNone}},
    {u"^[\\%1][0-9]*[\\%2][0-9]*$", {kMinus, kDecimal, kNone}},
    {u"^[\\%1][0-9]+$", {kMinus, kNone, kNone}},
    {u"^[\\%1]$", {kMinus, kNone, kNone}},
};

// With ':' and '.', the fillers kTime, kDecimal, kNone give ^[0-9]*[\:][0-9]*[\.][0-9]*$. The
// backslash keeps the separator literal inside its brackets.
VYR::String PatternText(const PatternSource& source, char16_t time, char16_t decimal)
{
    if (source.fillers[0] == kNone)
        return VYR::String(source.format);
    VYR::OFormatStringStream text{VYR::String(source.format)};
    for (Filler filler : source.fillers) {
        if (filler == kNone)
            break;
        text << (filler == kTime ? time : filler == kDecimal ? decimal : u'-');
    }
    return text.str();
}

} // namespace

// clang-format off
DEFINE_RESPONSE_TABLE1(STimeEdit, VYRTimeGUI::TSSTimeControl)
    EV_NOTIFY_AT_CHILD(EN_SETFOCUS, EvFocusGained),
    EV_NOTIFY_AT_CHILD(EN_KILLFOCUS, EvFocusLost),
    EV_NOTIFY_AT_CHILD(EN_CHANGE, EvTextChanged),
END_RESPONSE_TABLE;
// clang-format on

STimeEdit::STimeEdit(owl::TWindow* parent, int resourceId, std::unique_ptr<VYRControls::ErrorProvider> errorProvider)
    : TSSTimeControl(parent, resourceId), mErrorProvider(std::move(errorProvider))
{
}

// Defined here because unique_ptr needs the complete ErrorProvider to delete it, and the header
// only declares that class.
STimeEdit::~STimeEdit() = default;

void STimeEdit::SetValue(const TimeUnitsValue& value)
{
    mTimeValue = value;
    ApplyUnit();
    // The message comes last: a change of text makes EvTextChanged hide or rewrite the marker,
    // which would wipe it out.
    if (mTimeValue.mStatus != kTimeValueValid && mTimeValue.mStatus != kTimeValueWrongUnit)
        ShowError(mTimeValue.mStatus);
}

void STimeEdit::ApplyUnit()
{
    mSuppressNotify = false;
    const std::int32_t unit = mTimeValue.mUnit;
    // The number is passed on as stored, without conversion: 1.5 with kTimeUnitMinutes is shown as
    // 1.5, and GetValue reads it back as 90 seconds.
    double number = mTimeValue.mSeconds;
    double resolution = 0;
    switch (unit) {
    case kTimeUnitMicroseconds:
    case kTimeUnitMilliseconds:
    case kTimeUnitMinutes:
    case kTimeUnitHours:
        mDisplayMode = VYRTimeGUI::kDisplayDecimal;
        break;
    case kTimeUnitSeconds:
        mDisplayMode = mWholeSeconds ? VYRTimeGUI::kDisplayInteger : VYRTimeGUI::kDisplayDecimal;
        break;
    case kTimeUnitClockMinSec:
        mDisplayMode = VYRTimeGUI::kDisplayMs;
        break;
    case kTimeUnitClockHourMinSec:
        mDisplayMode = VYRTimeGUI::kDisplayHms;
        break;
    // An unknown unit shows a whole 0 in place of the stored number.
    default:
        mDisplayMode = VYRTimeGUI::kDisplayInteger;
        number = 0;
        resolution = 1;
        break;
    }
    mReady = true;
    TSSTimeControl::SetValue(number, resolution);
    RefreshText();
    // This follows RefreshText so that the text kept with an invalid value is the one left in the
    // edit.
    if (mTimeValue.mStatus != kTimeValueValid)
        SetText(mTimeValue.mText.c_str());
}

TimeUnitsValue STimeEdit::GetValue() const
{
    const std::u16string text = GetText();
    const std::int32_t unit = mTimeValue.mUnit;
    double seconds = 0;
    if (unit == kTimeUnitClockMinSec || unit == kTimeUnitClockHourMinSec) {
        seconds = ParseClockText(text);
    } else {
        const double number =
            text.find(mTimeSeparator) != std::u16string::npos ? ParseClockText(text) : ReadNumber(text);
        // In minutes 2.5 becomes 150 seconds, in milliseconds 250 becomes 0.25; the seconds unit
        // takes the default branch unscaled.
        switch (unit) {
        case kTimeUnitMicroseconds:
            seconds = number / 1e6;
            break;
        case kTimeUnitMilliseconds:
            seconds = number / 1000;
            break;
        case kTimeUnitMinutes:
            seconds = number * 60;
            break;
        case kTimeUnitHours:
            seconds = number * 3600;
            break;
        default:
            seconds = number;
            break;
        }
    }
    return TimeUnitsValue(seconds, unit);
}

double STimeEdit::ParseClockText(std::u16string_view text) const
{
    return ReadClockText(text, mTimeSeparator);
}

TimeValidationResult STimeEdit::Validate() const
{
    // The range check parses the text, so it runs only once the patterns have accepted it.
    const TimeValidationResult patterns = MatchTimePatterns(GetText());
    return patterns.ok ? CheckRange() : patterns;
}

TimeValidationResult STimeEdit::MatchTimePatterns(std::u16string_view text) const
{
    if (text.empty())
        return {false, kTimeValueNoText};
    // A foreign character gives the same status as a failed match, but is found before a pattern
    // is built.
    const bool allowed = std::all_of(text.begin(), text.end(), [this](char16_t unit) {
        return (unit >= u'0' && unit <= u'9') || unit == u'-' || unit == mDecimalSeparator || unit == mTimeSeparator;
    });
    if (!allowed)
        return {false, kTimeValueBadText};
    // The patterns are built on each call from the separators as they are now.
    for (const PatternSource& source : kPatterns) {
        if (AnchoredPattern(PatternText(source, mTimeSeparator, mDecimalSeparator).View()).Matches(text))
            return {true, kTimeValueValid};
    }
    return {false, kTimeValueBadText};
}

// Compares in seconds whatever the unit, with both limits allowed: for a maximum of 3600, 60
// minutes passes and 61 minutes (3660) is too high.
TimeValidationResult STimeEdit::CheckRange() const
{
    const double seconds = GetValue().mSeconds;
    if (seconds < mMinimum)
        return {false, kTimeValueBelowMinimum};
    if (seconds > mMaximum)
        return {false, kTimeValueAboveMaximum};
    return {true, kTimeValueValid};
}

void STimeEdit::ShowError(std::int32_t status)
{
    const auto message = std::find_if(std::begin(kMessages), std::end(kMessages),
                                      [status](const StatusMessage& entry) { return entry.status == status; });
    // A status without an entry, such as kTimeValueValid, leaves the marker as it was.
    if (message == std::end(kMessages))
        return;
    VYR::String content = ModuleString(message->content);
    if (status == kTimeValueBelowMinimum || status == kTimeValueAboveMaximum) {
        VYR::OFormatStringStream text(content);
        // The locale has to be on the stream before the limits go in, because it formats them.
        text.ValueStream().imbue(UserDefaultStdLocale());
        text << mMinimum << mMaximum;
        content = text.str();
    }
    // A disabled edit gets the new texts, but its marker is hidden.
    SetErrorMessage(IsWindowEnabled(), ModuleString(message->title), content);
}

void STimeEdit::SetErrorMessage(bool show, const VYR::String& title, const VYR::String& content)
{
    if (!mErrorProvider)
        return;
    mErrorProvider->mTitle = title;
    mErrorProvider->mContent = content;
    mErrorProvider->ShowWindow(show ? SW_SHOW : SW_HIDE);
}

std::u16string STimeEdit::FormatHms(double seconds) const
{
    if (!std::isfinite(seconds))
        return {};
    const ClockParts parts = SplitClock(seconds);
    if (!parts.fractionUsable)
        return {};
    // With ':' as the separator, 3723 seconds splits into 1, 2 and 3 and reads 1:02:03 before any
    // fraction.
    return parts.sign + WholeText(parts.hours) + mTimeSeparator + WholeText(parts.minutes, 2) + mTimeSeparator +
           WholeText(parts.wholeSeconds, 2) + parts.fraction;
}

std::u16string STimeEdit::FormatMs(double seconds) const
{
    if (!std::isfinite(seconds))
        return {};
    const ClockParts parts = SplitClock(seconds);
    // Hours are folded into the minutes, so 3723 seconds reads 62:03.
    return parts.sign + WholeText(60 * parts.hours + parts.minutes) + mTimeSeparator +
           WholeText(parts.wholeSeconds, 2) + parts.fraction;
}

void STimeEdit::NotifyFromHere(UINT code)
{
    NotifyParent(code, GetHandle());
}

void STimeEdit::EvFocusGained()
{
    NotifyFromHere(kTimeNotifyFocus);
}

void STimeEdit::EvFocusLost()
{
    const TimeValidationResult result = Validate();
    if (result.ok) {
        const std::u16string text = GetText();
        // The number of separators chooses the form shown again: none is a plain number, one is
        // minutes and seconds, two add hours.
        const auto separators = std::count(text.begin(), text.end(), mTimeSeparator);
        double number = 0;
        if (separators == 0) {
            number = ReadNumber(text);
            mDisplayMode = mTimeValue.mUnit == kTimeUnitSeconds && mWholeSeconds ? VYRTimeGUI::kDisplayInteger
                                                                                 : VYRTimeGUI::kDisplayDecimal;
        } else {
            number = ParseClockText(text);
            mDisplayMode = separators == 1 ? VYRTimeGUI::kDisplayMs : VYRTimeGUI::kDisplayHms;
        }
        // The base-class call leaves mTimeValue, and with it the edit's unit, untouched.
        TSSTimeControl::SetValue(number, 0);
    } else if (result.status == kTimeValueBelowMinimum || result.status == kTimeValueAboveMaximum) {
        // Pattern failures are left out here because EvTextChanged has already shown them.
        ShowError(result.status);
    }
    NotifyFromHere(kTimeNotifyFocusLost);
}

void STimeEdit::EvTextChanged()
{
    const TimeValidationResult result = MatchTimePatterns(GetText());
    // Well-formed text also hides a range message left from an earlier loss of focus.
    if (result.ok)
        SetErrorMessage(false, VYR::String(), VYR::String());
    else
        ShowError(result.status);
    if (!mSuppressNotify)
        NotifyFromHere(kTimeNotifyValueChanged);
}

} // namespace VYRTimeUnitCtrl
