#include "base/LocalTime.h"

#include "base/Calendar.h"
#include "base/DayNumber.h"
#include "base/LocaleInfo.h"
#include "platform/win32/Clock.h"
#include "platform/win32/Locale.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <optional>

namespace VYR {

namespace {

// Seconds of the day at the start of the time's minute.
LONG MinuteSeconds(const SYSTEMTIME& time)
{
    return time.wHour * 3600 + time.wMinute * 60;
}

// Hours, minutes, seconds and milliseconds of the day, from the seconds at the start of the
// minute.
double TimeOfDay(const SYSTEMTIME& time, LONG minuteSeconds)
{
    // Summed as integers, which the double holds exactly: one conversion rather than three.
    double seconds = static_cast<double>(minuteSeconds + time.wSecond);
    // Whole seconds mostly (the virtual clock steps by them): adding no milliseconds changes
    // nothing, and the division is left out.
    if (time.wMilliseconds != 0)
        seconds += time.wMilliseconds / 1000.0;
    return seconds;
}

// Seconds from 1970-01-01 to the start of the time's date.
double DaySeconds(const SYSTEMTIME& time)
{
    return static_cast<double>(DayNumber(time.wMonth, time.wDay, time.wYear) - kJulianDay1970) * 86400.0;
}

bool SameDate(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

// The stored date (year, month, day of the week, day) and the hour and minute of a time.
std::uint64_t DateWord(const SYSTEMTIME& time)
{
    std::uint64_t word;
    std::memcpy(&word, &time, sizeof word);
    return word;
}

std::uint32_t MinuteWord(const SYSTEMTIME& time)
{
    std::uint32_t word;
    std::memcpy(&word, &time.wHour, sizeof word);
    return word;
}

// The memo for the minutes of `local` and `utc`.
void Remember(LocalTime::MinuteMemo& memo, const SYSTEMTIME& local, const SYSTEMTIME& utc)
{
    memo.localDate = DateWord(local);
    memo.utcDate = DateWord(utc);
    memo.localMinute = MinuteWord(local);
    memo.utcMinute = MinuteWord(utc);
    memo.localMinuteSeconds = MinuteSeconds(local);
    memo.utcMinuteSeconds = MinuteSeconds(utc);
    // Local and UTC mostly share their date, and with it the seconds to its start.
    memo.localDay = DaySeconds(local);
    memo.utcDay = SameDate(local, utc) ? memo.localDay : DaySeconds(utc);
    // Whole days and minutes: exact in a double, and a multiple of 60.
    const auto minutesApart =
        static_cast<LONGLONG>((memo.utcDay - memo.localDay) + (memo.utcMinuteSeconds - memo.localMinuteSeconds)) / 60;
    memo.secondsApart = static_cast<double>(minutesApart) * 60.0;
}

// One pass's readings, local and UTC, as the clock stores them, with what they give: the
// local seconds and the offset in seconds, whole minutes (exact in a double, and never -0).
// Left unset: a pass stores both times before anything reads them, and Convert, or the
// copy of the pass before, both results.
struct Reading {
    SYSTEMTIME local;
    SYSTEMTIME utc;
    double localSeconds;
    double offset;

    bool SameTimes(const Reading& other) const
    {
        static_assert(sizeof local == 2 * sizeof(std::uint64_t));
        std::uint64_t mine[4];
        std::uint64_t theirs[4];
        std::memcpy(mine, &local, sizeof local);
        std::memcpy(mine + 2, &utc, sizeof utc);
        std::memcpy(theirs, &other.local, sizeof local);
        std::memcpy(theirs + 2, &other.utc, sizeof utc);
        return ((mine[0] ^ theirs[0]) | (mine[1] ^ theirs[1]) | (mine[2] ^ theirs[2]) | (mine[3] ^ theirs[3])) == 0;
    }

    [[gnu::always_inline]] void Convert(LocalTime::MinuteMemo& memo)
    {
        if (memo.localDate != DateWord(local) || memo.utcDate != DateWord(utc) || memo.localMinute != MinuteWord(local) ||
            memo.utcMinute != MinuteWord(utc))
            Remember(memo, local, utc);
        localSeconds = TimeOfDay(local, memo.localMinuteSeconds) + memo.localDay;
        // With the same seconds in both, the times lie whole minutes apart, as their minutes do.
        if (local.wSecond == utc.wSecond && local.wMilliseconds == utc.wMilliseconds) {
            offset = memo.secondsApart;
            return;
        }
        const double utcSeconds = TimeOfDay(utc, memo.utcMinuteSeconds) + memo.utcDay;
        // The sum is never -0, so neither is its floor.
        offset = std::floor((utcSeconds - localSeconds) / 60.0 + 0.5) * 60.0;
    }
};

// The counter's frequency is fixed while the system runs. Inlined: every reading asks.
[[gnu::always_inline]] inline bool HasFineCounter()
{
    static const bool fine = [] {
        LARGE_INTEGER value{};
        return QueryPerformanceFrequency(&value) && value.QuadPart != 0 && value.QuadPart != 1000;
    }();
    return fine;
}

// The performance counter when it is `fine`, else the tick count.
LONGLONG TickCount(bool fine)
{
    LARGE_INTEGER count{};
    if (fine && QueryPerformanceCounter(&count))
        return count.QuadPart;
    return GetTickCount();
}

void AppendUnits(String& text, const char* ascii)
{
    OLECHAR units[32] = {};
    for (int i = 0; i < 31 && ascii[i] != '\0'; ++i)
        units[i] = static_cast<unsigned char>(ascii[i]);
    text.Append(units);
}

} // namespace

namespace {

// Reads one pass's local and UTC time; with `counted`, the tick count around the local
// reading, whose midpoint is answered. Inlined: a reading of the clock makes two passes.
[[gnu::always_inline]] inline LONGLONG ReadPass(Reading& reading, bool counted, bool fine)
{
    if (!counted) {
        GetLocalTime(&reading.local);
        GetSystemTime(&reading.utc);
        return 0;
    }
    const LONGLONG before = TickCount(fine);
    GetLocalTime(&reading.local);
    const LONGLONG after = TickCount(fine);
    GetSystemTime(&reading.utc);
    return before + (after - before) / 2;
}

constexpr int kMaxPasses = 4;

// From the first two passes on, `previous` and `reading`, with the count of the second: converts
// them, and reads another pass while the offset changes under the reading, up to kMaxPasses in
// all. The time is then `reading`'s; answers the count of the last pass.
[[gnu::noinline]] LONGLONG Settle(Reading& previous, Reading& reading, LONGLONG midpoint, LocalTime::MinuteMemo& memo,
                                  bool countLater, bool fine)
{
    previous.Convert(memo);
    for (int pass = 2;; ++pass) {
        // The readings of the pass before give what they gave then, the same offset with them.
        if (reading.SameTimes(previous)) {
            reading.localSeconds = previous.localSeconds;
            reading.offset = previous.offset;
            break;
        }
        reading.Convert(memo);
        if (reading.offset == previous.offset || pass == kMaxPasses)
            break;
        previous = reading;
        midpoint = ReadPass(reading, countLater, fine);
    }
    return midpoint;
}

} // namespace

LONGLONG LocalTime::SetToNow()
{
    MinuteMemo memo;
    return Read(true, memo);
}

void LocalTime::SetToNowUncounted()
{
    MinuteMemo memo;
    Read(false, memo);
}

void LocalTime::SetToNowUncounted(MinuteMemo& memo)
{
    Read(false, memo);
}

LONGLONG LocalTime::Read(bool wantCount, MinuteMemo& memo)
{
    // Only the last pass's counts make the result, and the first pass is never the last:
    // there the performance counter, whose reading changes nothing, is left unread. The tick
    // count is read in every pass, as each reading of it moves the virtual clock.
    const bool fine = HasFineCounter();
    const bool countLater = wantCount || !fine;
    Reading previous;
    ReadPass(previous, !fine, fine);
    Reading reading;
    const LONGLONG second = ReadPass(reading, countLater, fine);
    // Mostly the second pass reads what the first did, and the first pass's conversion is the
    // time: nothing but the reader and its memo then lives across the clock's calls.
    if (reading.SameTimes(previous)) {
        previous.Convert(memo);
        mSeconds = previous.localSeconds;
        mUtcOffset = previous.offset;
        return second;
    }
    const LONGLONG midpoint = Settle(previous, reading, second, memo, countLater, fine);
    mSeconds = reading.localSeconds;
    mUtcOffset = reading.offset;
    return midpoint;
}

double LocalTime::RoundedSeconds(int decimals)
{
    const double seconds = std::fmod(mSeconds, 60.0);
    if (decimals >= 0 && seconds - std::floor(seconds) + 0.51 * std::pow(10.0, -decimals) >= 1.0) {
        mSeconds += 0.75;
        const double whole = std::floor(seconds + 0.75);
        return whole == 60.0 ? 0.0 : whole;
    }
    return seconds;
}

String LocalTime::DateText(int decimals) const
{
    const std::optional<CalendarDate> date = DateOfSeconds(mSeconds + 0.51 * std::pow(10.0, -decimals));
    // Not a number or beyond any calendar, 1970 or before (a time of day), or beyond the years
    // that a SYSTEMTIME can hold: no date to show.
    if (!date || date->year <= 1970 || date->year > 30827)
        return String();
    const SYSTEMTIME when{
        static_cast<WORD>(date->year), static_cast<WORD>(date->month), 0, static_cast<WORD>(date->day), 0, 0, 0, 0};
    const int units = GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, nullptr, 0);
    if (units <= 0)
        return String();
    String text;
    {
        String::Buffer buffer = text.GetBuffer(static_cast<ULONG>(units));
        if (GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &when, nullptr, buffer.Data(), units) <= 0)
            buffer.Data()[0] = 0;
    }
    return text;
}

String LocalTime::TimeText() const
{
    if (!std::isfinite(mSeconds))
        return String();
    const LocaleInfo& settings = LocaleInfo::Get();
    // Rounding carries into this copy, never into the caller's time.
    LocalTime shown(std::fabs(mSeconds), mUtcOffset);
    const double seconds = shown.RoundedSeconds(0);
    const int minutes = static_cast<int>(std::floor(std::fmod(shown.mSeconds / 60.0, 60.0)));
    const int hours = static_cast<int>(std::floor(std::fmod(shown.mSeconds / 3600.0, 24.0)));
    int shownHours = hours;
    if (!settings.m24Hour) {
        if (shownHours == 0)
            shownHours = 12;
        else if (shownHours > 12)
            shownHours -= 12;
    }
    const OLECHAR separator[2] = {settings.mTimeSeparator[0], 0};

    String text;
    if (mSeconds < 0)
        text.Append(u"-");
    char number[32];
    std::snprintf(number, sizeof number, "%d", shownHours);
    AppendUnits(text, number);
    text.Append(separator);
    std::snprintf(number, sizeof number, "%02d", minutes);
    AppendUnits(text, number);
    text.Append(separator);
    std::snprintf(number, sizeof number, "%0*.*lf", 2, 0, seconds);
    AppendUnits(text, number);
    if (!settings.m24Hour) {
        text.Append(u" ");
        text.Append(hours < 12 ? settings.mAMDesignator : settings.mPMDesignator);
    }
    return text;
}

String LocalTime::DateTimeText() const
{
    String text = DateText(0);
    text.Append(u" ");
    text.Append(TimeText());
    return text;
}

} // namespace VYR
