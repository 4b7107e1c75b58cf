/*
 * Converts between a schedule record and the plain values that the dialog's controls show, without
 * touching a window. ControlValuesOf goes from record to values; StoreControls goes back and also
 * derives the summary, the window times, the gap and the cycle span. CopyBodyToOthers spreads one
 * record over the rest, so it has to run after StoreControls for the others to get the new values.
 * No state is kept between calls, but the texts depend on the user's locale and the module's
 * string resources, and the stored window times on the current UTC offset.
 */
#include "ui/SettingsDialogStore.h"

#include "base/LocalTime.h"
#include "base/LocaleInfo.h"
#include "base/OFormatStringStream.h"
#include "hostclient/ModuleString.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

namespace KymoRecurra {

namespace SettingsDialogStore {

namespace {

constexpr UINT kSummaryFormatId = 127;
constexpr UINT kWindowFormatId = 128;
constexpr UINT kSecondsId = 155;
constexpr UINT kMinuteId = 147;
constexpr UINT kMinutesId = 148;
constexpr UINT kHourId = 129;
constexpr UINT kHoursId = 178;
constexpr double kSecondsPerDay = 86400.0;
constexpr std::size_t kDaysTextLimit = 30;

// A duration as the summary shows it: a number and its unit.
struct Amount {
    double value;
    VYR::String unit;
};

// The limits belong to the larger unit: 59 stays in seconds, 60 gives 1 with the singular minute,
// 90 gives 1.5 with the plural, and 3600 gives 1 with the singular hour.
Amount AmountOf(double seconds)
{
    if (seconds < 60.0)
        return {seconds, ModuleString(kSecondsId)};
    if (seconds < 3600.0) {
        const double minutes = seconds / 60.0;
        return {minutes, ModuleString(minutes > 1.0 ? kMinutesId : kMinuteId)};
    }
    const double hours = seconds / 3600.0;
    return {hours, ModuleString(hours > 1.0 ? kHoursId : kHourId)};
}

void AppendTwoDigits(std::u16string& text, int value)
{
    text.push_back(static_cast<char16_t>(u'0' + value / 10 % 10));
    text.push_back(static_cast<char16_t>(u'0' + value % 10));
}

// The time of day of a stored window time, as a picker shows it: the UTC offset not applied.
void TimeOfDay(double seconds, int& hour, int& minute)
{
    const double whole = std::floor(seconds);
    // The remainder keeps the number within long long before the cast, and an infinite or NaN time
    // counts as 0, because converting such a double would be undefined.
    const long long total = std::isfinite(whole) ? static_cast<long long>(std::fmod(whole, 1e15)) : 0;
    // Adding 24 before the second remainder brings negative hours back into 0 to 23: -3600 gives
    // -1, then 23. Whole days drop out, so 108000, which is 30 hours, shows as 6.
    hour = static_cast<int>(((total / 3600) % 24 + 24) % 24);
    minute = static_cast<int>(((total / 60) % 60 + 60) % 60);
}

double CurrentUtcOffset()
{
    VYR::LocalTime now;
    now.SetToNow();
    return now.mUtcOffset;
}

VYR::String Decimal(std::int32_t value)
{
    const std::string digits = std::to_string(value);
    return VYR::String(digits.c_str(), VYR::String::kFromUtf8);
}

} // namespace

int SelectedRowCount(const SchedSettings& record)
{
    int count = 0;
    for (const SchedFileSlot& row : record.mFiles)
        count += row.mSelected ? 1 : 0;
    return count;
}

SettingsControlValues ControlValuesOf(const SchedSettings& record)
{
    SettingsControlValues values;
    values.autosave = record.mAutosave;
    values.addComments = record.mAddComments;
    values.forceEndTime = record.mForceEndTime;
    values.singleDocRecording = record.mSingleDocRecording;
    values.fromOn = record.mFromOn;
    // What the time controls give back when OK reads them: whole seconds, valid, no text.
    values.recordSeconds = std::floor(record.mRecordTime.mSeconds);
    // The floored seconds go into both the plain field and the control value, so a stored 90.7
    // appears as 90 in each.
    values.record = TimeUnitsValue(values.recordSeconds, record.mRecordTime.mUnit);
    values.everySeconds = std::floor(record.mEveryTime.mSeconds);
    values.every = TimeUnitsValue(values.everySeconds, record.mEveryTime.mUnit);
    TimeOfDay(record.mFromTime.mSeconds, values.fromHour, values.fromMinute);
    TimeOfDay(record.mToTime.mSeconds, values.toHour, values.toMinute);
    values.fromText = PickerTimeText(values.fromHour, values.fromMinute);
    values.toText = PickerTimeText(values.toHour, values.toMinute);
    values.everyDay = record.mEveryDay;
    values.daysText = Decimal(record.mForDays);
    return values;
}

VYR::String PickerTimeText(int hour, int minute)
{
    const LocaleInfo& locale = LocaleInfo::Get();
    std::u16string text;
    // On a 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 01; the designator tells
    // the halves of the day apart.
    AppendTwoDigits(text, locale.m24Hour ? hour : (hour % 12 == 0 ? 12 : hour % 12));
    text.push_back(locale.mTimeSeparator[0] != 0 ? locale.mTimeSeparator[0] : u':');
    AppendTwoDigits(text, minute);
    if (!locale.m24Hour) {
        text.push_back(u' ');
        text.append(hour < 12 ? locale.mAMDesignator : locale.mPMDesignator);
    }
    return VYR::String(text.c_str());
}

VYR::String SummaryText(double recordSeconds, double everySeconds, bool fromOn, const VYR::String& fromText,
                        const VYR::String& toText)
{
    VYR::String window;
    // With the window off the text stays empty but is still streamed below, so that the last
    // placeholder is filled.
    if (fromOn) {
        VYR::OFormatStringStream windowStream(ModuleString(kWindowFormatId));
        windowStream << fromText << toText;
        window = windowStream.str();
    }
    const Amount record = AmountOf(recordSeconds);
    const Amount every = AmountOf(everySeconds);
    VYR::OFormatStringStream stream(ModuleString(kSummaryFormatId));
    // The precision has to be set before the numbers are streamed: 6000 seconds is 1.666... hours
    // and appears as 1.67.
    stream.ValueStream().precision(3);
    stream << record.value << record.unit << every.value << every.unit << window;
    return stream.str();
}

std::int32_t DaysFromText(std::u16string_view text)
{
    // Cutting the text first bounds the loops below; leading blanks and a sign count towards the
    // limit.
    text = text.substr(0, std::min(text.size(), kDaysTextLimit));
    std::size_t at = 0;
    while (at < text.size() && (text[at] == u' ' || text[at] == u'\t'))
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == u'-' || text[at] == u'+'))
        negative = text[at++] == u'-';
    long long value = 0;
    for (; at < text.size() && text[at] >= u'0' && text[at] <= u'9'; ++at) {
        // The cap is applied after each digit, so the next multiplication by ten cannot overflow
        // long long. "12 days" gives 12, " -5" gives -5, and "99999999999" gives 2147483647.
        value = value * 10 + (text[at] - u'0');
        if (value > INT_MAX)
            value = INT_MAX; // a days edit never holds more; the number stays in range
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

void StoreControls(SchedSettings& record, const SettingsControlValues& values, int selected)
{
    record.mSummary =
        SummaryText(values.recordSeconds, values.every.mSeconds, values.fromOn, values.fromText, values.toText);

    record.mFromOn = values.fromOn;
    // With the window off, the record keeps its earlier From and To times, so they are still there
    // when the box is checked again.
    if (values.fromOn) {
        // Both times share one offset, so the comparison below depends only on the picked hours
        // and minutes. From 22:00 to 06:00 adds 86400 seconds to the end, and equal times make a
        // window of a full day. TimeOfDay drops the added day when the record is shown again.
        const double offset = CurrentUtcOffset();
        record.mFromTime = VYR::LocalTime(values.fromHour * 3600.0 + values.fromMinute * 60.0, offset);
        record.mToTime = VYR::LocalTime(values.toHour * 3600.0 + values.toMinute * 60.0, offset);
        // A window that ends at or before its start ends the next day.
        if (record.mFromTime.mSeconds + record.mFromTime.mUtcOffset >=
            record.mToTime.mSeconds + record.mToTime.mUtcOffset)
            record.mToTime.mSeconds += kSecondsPerDay;
    }

    record.mRecordTime = values.record;
    record.mEveryTime = values.every;

    // The gap is what the selected rows' recordings leave of one period: every 60 seconds with 3
    // rows of 10 leaves 30, while 7 rows would give -10, stored as 0.
    const double gap = values.everySeconds - selected * values.recordSeconds;
    record.mGap = gap < 0.0 ? 0.0 : gap;
    // In that example a single selected row gets a span of 60, and any other number of rows, zero
    // included, gets 10.
    record.mCycleSpan = selected == 1 ? values.everySeconds : values.recordSeconds;

    record.mEveryDay = values.everyDay;
    // The number is stored even when every day is chosen, so the edit shows it again later.
    record.mForDays = DaysFromText(values.daysText.View());

    record.mAutosave = values.autosave;
    record.mAddComments = values.addComments;
    record.mForceEndTime = values.forceEndTime;
    record.mSingleDocRecording = values.singleDocRecording;
}

void CopyBodyToOthers(std::vector<SchedSettingsEntry>& entries, std::size_t current)
{
    // This also covers an empty list, where no index is valid.
    if (current >= entries.size())
        return;
    // Assigning through the SchedSettings base replaces only that part, so whatever
    // SchedSettingsEntry adds, such as the type tag, stays with each entry.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i != current)
            static_cast<SchedSettings&>(entries[i]) = static_cast<const SchedSettings&>(entries[current]);
    }
}

} // namespace SettingsDialogStore

} // namespace KymoRecurra
