/*
 * Turns a stored number of seconds into edit text and reads such text back. Setting a value
 * derives the number of decimals from the resolution and then rewrites the field through the
 * formatter of the display mode; the clock formatters share one split into hours, minutes, seconds
 * and fraction. Parsing returns a number and leaves the stored value alone. A flag held during a
 * rewrite keeps the control's own changes from being reported to the parent as typing.
 */
#include "controls/TSSTimeControl.h"

#include "base/IStringStream.h"
#include "base/LocaleInfo.h"
#include "base/OStringStream.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/Window.h"

#include <cfloat>
#include <cmath>
#include <ios>

namespace VYRTimeGUI {

namespace {

constexpr double kSecondsSlack = 1e-7;
constexpr std::int32_t kDefaultDecimals = 6;
constexpr double kDefaultResolution = 1e-6;

} // namespace

std::u16string TSSTimeControl::WholeText(double value, int width)
{
    double whole = std::round(value);
    // A value such as -0.3 rounds to negative zero, which equals 0 but would print with a minus
    // sign; assigning 0 drops the sign.
    if (whole == 0)
        whole = 0;
    VYR::OStringStream text;
    text << std::fixed;
    text.precision(0);
    text << whole;
    std::u16string result(text.c_str());
    // The zeros go in front of everything, a minus sign included, so the callers that pass a width
    // give it absolute parts and add the sign themselves.
    if (static_cast<int>(result.size()) < width)
        result.insert(result.begin(), static_cast<std::size_t>(width) - result.size(), u'0');
    return result;
}

// clang-format off
DEFINE_RESPONSE_TABLE1(TSSTimeControl, owl::TEdit)
    EV_NOTIFY_AT_CHILD(EN_CHANGE, EvChange),
END_RESPONSE_TABLE;
// clang-format on

TSSTimeControl::TSSTimeControl(owl::TWindow* parent, int resourceId, UINT textLimit, owl::TModule* module)
    : TEdit(parent, resourceId, textLimit, module)
{
    const LocaleInfo& locale = LocaleInfo::Get();
    mDecimalSeparator = locale.mDecimalSeparator[0];
    mTimeSeparator = locale.mTimeSeparator[0];
}

void TSSTimeControl::SetValue(double value, double resolution)
{
    mValue = value;
    if (resolution <= 0) {
        mDecimals = kDefaultDecimals;
        mResolution = kDefaultResolution;
        mStripZeros = true;
    } else {
        // The slack lets a resolution a hair below a whole number count as whole; the difference
        // is then negative, and the maximum makes it 0.
        const double fraction = std::max(0.0, resolution - std::floor(resolution + kSecondsSlack));
        if (fraction > 1e-6) {
            // Counts decimals by dropping trailing zeros from the fraction in millionths: 0.25
            // gives 250000, four zeros go, and 2 decimals remain.
            long long millionths = std::llround(fraction * 1e6);
            int zeros = 0;
            while (zeros < 6 && millionths % 10 == 0) {
                millionths /= 10;
                ++zeros;
            }
            mDecimals = 6 - zeros;
            mResolution = resolution;
        } else {
            mDecimals = 0;
            mResolution = std::round(resolution);
        }
        mStripZeros = false;
    }
    RefreshText();
}

std::u16string TSSTimeControl::FormatDecimal(double value) const
{
    // NaN fails the comparison too.
    if (!(std::fabs(value) <= FLT_MAX))
        return {};
    if (mDecimals <= 0)
        return WholeText(value);
    VYR::OStringStream stream;
    stream << std::fixed;
    stream.precision(mDecimals);
    stream << value;
    std::u16string text(stream.c_str());
    if (mStripZeros) {
        // One digit stays behind the separator: 1.500000 becomes 1.5, and 2.000000 becomes 2.0.
        while (text.size() >= 2 && text.back() == u'0' && text[text.size() - 2] != mDecimalSeparator)
            text.pop_back();
    } else {
        std::size_t point = text.find(mDecimalSeparator);
        if (point == std::u16string::npos) {
            point = text.size();
            text.push_back(mDecimalSeparator);
        }
        const std::size_t wanted = point + 1 + static_cast<std::size_t>(mDecimals);
        if (text.size() < wanted)
            text.append(wanted - text.size(), u'0');
    }
    return text;
}

TSSTimeControl::ClockParts TSSTimeControl::SplitClock(double seconds) const
{
    ClockParts parts;
    if (seconds < 0)
        parts.sign = u"-";
    double s = std::fabs(seconds);
    // Rounded to what is shown first, so that a fraction that rounds up carries into the
    // seconds, minutes and hours instead of showing as ".0" of the second before.
    if (mDecimals > 0) {
        const double scale = std::pow(10.0, mDecimals);
        // Below this bound the scaled value is under 2^53, where a double still holds every whole
        // number exactly; larger values are left unrounded.
        if (s * scale < 9e15)
            s = std::round(s * scale) / scale;
    }
    // For 3725.5 this gives 1 hour, 2 minutes and a rest of 5.5, hence 5 whole seconds and the
    // fraction text of 0.5 without its leading zero.
    parts.hours = std::floor(s / 3600);
    parts.minutes = std::floor((s - 3600 * parts.hours) / 60);
    const double rest = s - 3600 * parts.hours - 60 * parts.minutes;
    // Subtracting hours and minutes can leave 4.9999999999 where 5 is meant; the slack lifts it to
    // 5. The rest is then below the whole seconds, so the fraction is taken as 0 and never goes
    // negative.
    parts.wholeSeconds = std::floor(rest + kSecondsSlack);
    if (mDecimals > 0) {
        const std::u16string fraction = FormatDecimal(rest > parts.wholeSeconds ? rest - parts.wholeSeconds : 0);
        parts.fractionUsable = fraction.size() < 2 || fraction[1] == mDecimalSeparator;
        if (!fraction.empty())
            parts.fraction = fraction.substr(1);
    }
    return parts;
}

std::u16string TSSTimeControl::FormatHms(double seconds) const
{
    if (!std::isfinite(seconds))
        return {};
    const ClockParts parts = SplitClock(seconds);
    return parts.sign + WholeText(parts.hours, 2) + mTimeSeparator + WholeText(parts.minutes, 2) + mTimeSeparator +
           WholeText(parts.wholeSeconds, 2) + parts.fraction;
}

std::u16string TSSTimeControl::FormatMs(double seconds) const
{
    if (!std::isfinite(seconds))
        return {};
    // The short form prints no hours, so values of an hour or more, of either sign, take the long
    // one.
    if (std::fabs(seconds) >= 3600)
        return FormatHms(seconds);
    const ClockParts parts = SplitClock(seconds);
    return parts.sign + WholeText(parts.minutes) + mTimeSeparator + WholeText(parts.wholeSeconds, 2) + parts.fraction;
}

void TSSTimeControl::RefreshText()
{
    if (!mReady || GetHandle() == nullptr)
        return;
    // Setting the text raises EN_CHANGE before SetText returns, and EvChange stays silent while
    // this is set. It must therefore be cleared only after the text is written.
    mRefreshing = true;
    std::u16string text;
    switch (mDisplayMode) {
    case kDisplayHms:
        text = FormatHms(mValue);
        break;
    case kDisplayDecimal:
        text = FormatDecimal(mValue);
        break;
    case kDisplayInteger:
        text = std::isfinite(mValue) ? WholeText(mValue) : std::u16string();
        break;
    case kDisplayMs:
        text = FormatMs(mValue);
        break;
    }
    // Equal text is not written again, which leaves the caret alone. Otherwise the selection is
    // read first, because setting the text of an edit resets it.
    if (text != GetText()) {
        int start = 0;
        int end = 0;
        GetSelection(start, end);
        SetText(text.c_str());
        const int length = static_cast<int>(text.size());
        if (start <= length)
            SetSelection(start, std::min(end, length));
        else
            SetSelection(length, length);
    }
    mRefreshing = false;
}

double TSSTimeControl::ParseText() const
{
    const std::u16string text = GetText();
    if (mDisplayMode == kDisplayHms || mDisplayMode == kDisplayMs)
        return ReadClockText(text, mTimeSeparator);
    return ReadNumber(text);
}

double TSSTimeControl::ReadNumber(std::u16string_view text)
{
    if (text.empty())
        return 0;
    LocaleInfo::Get(); // the user's notation is the global one from then on
    VYR::IStringStream stream(VYR::String(text.data(), static_cast<std::ptrdiff_t>(text.size())));
    double value = 0;
    stream >> value;
    return stream.fail() ? 0 : value;
}

double TSSTimeControl::ReadClockText(std::u16string_view text, char16_t timeSeparator)
{
    if (text.size() < 2)
        return ReadNumber(text);
    double total = 0;
    double factor = 1;
    std::size_t cut = text.size();
    // Walks from the last character to the first, and cut marks the end of the piece being
    // collected. "1:02:03" adds 3, then 2 * 60, then 1 * 3600, giving 3723. In "-1:30" the minus
    // first adds the 1 as 60 to the 30 and then negates the total, giving -90. An empty piece
    // counts 0.
    for (std::size_t at = text.size(); at-- > 0;) {
        const char16_t unit = text[at];
        if (unit == timeSeparator || unit == u'-') {
            total += ReadNumber(text.substr(at + 1, cut - at - 1)) * factor;
            cut = at;
            if (unit == timeSeparator)
                factor *= 60;
            else
                total = -total;
        } else if (at == 0) {
            total += ReadNumber(text.substr(0, cut)) * factor;
        }
    }
    return total;
}

bool TSSTimeControl::PreProcessMsg(MSG& message)
{
    if (message.message == WM_KEYDOWN || message.message == WM_CHAR) {
        // VK_RETURN has the same value as the carriage return character, so one test serves both
        // messages.
        if (message.wParam == VK_RETURN) {
            NotifyParent(kTimeNotifyEnter, nullptr);
            return true;
        }
        // A key-down carries a virtual key code, which is the same with or without Shift, so this
        // stops lower-case letters as well.
        if (mBlockLetters && message.wParam >= 'A' && message.wParam <= 'Z')
            return true;
    }
    return TEdit::PreProcessMsg(message);
}

void TSSTimeControl::NotifyParent(UINT code, HWND from)
{
    HWND parent = GetParentH();
    if (parent == nullptr)
        return;
    // The header lives on the stack, which is enough because the send returns only after the
    // parent has handled it; the parent must not keep the pointer.
    NMHDR header{from, static_cast<UINT_PTR>(GetId()), code};
    SendMessageW(parent, WM_NOTIFY, static_cast<WPARAM>(GetId()), reinterpret_cast<LPARAM>(&header));
}

void TSSTimeControl::EvChange()
{
    if (!mRefreshing)
        NotifyParent(kTimeNotifyTextChanged, nullptr);
}

} // namespace VYRTimeGUI
