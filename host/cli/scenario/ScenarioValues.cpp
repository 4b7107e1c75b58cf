/*
 * Reads the values that scenario lines write and refuses anything not in the exact form expected.
 * Most readers check length and digits first, convert second and check the range last, so indexing
 * and conversion work only on text whose form is known. A failure throws a ScenarioError that says
 * what was expected and quotes the text. No reader trims blanks or returns a default.
 */
#include "host/cli/scenario/ScenarioValues.h"

#include "host/app/CalendarTime.h"
#include "host/cli/scenario/ScenarioError.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace Kymorex {

namespace {

// A range that runs past the text, or an empty one, gives false, so callers can test short or
// empty text without checking the length first.
bool AllDigits(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size() || count == 0)
        return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

// Call only after AllDigits has accepted the same range; std::stoi throws its own exceptions on
// other text.
int Digits(const std::string& text, std::size_t from, std::size_t count)
{
    return std::stoi(text.substr(from, count));
}

} // namespace

PlatformClock::Microseconds ParseDuration(const std::string& text)
{
    // The table's order is the order in which units may appear, so it must stay from largest to
    // smallest.
    static const struct {
        const char* unit;
        PlatformClock::Microseconds size;
    } kUnits[] = {{"d", 86400000000LL}, {"h", 3600000000LL}, {"m", 60000000LL}, {"s", 1000000LL}, {"ms", 1000LL}};
    const std::string expected = "a duration such as 1h30m, 90s or 500ms, got \"" + text + "\"";
    PlatformClock::Microseconds total = 0;
    std::size_t at = 0;
    std::size_t nextUnit = 0;
    if (text.empty())
        throw ScenarioError(expected);
    while (at < text.size()) {
        std::size_t digits = 0;
        while (at + digits < text.size() && std::isdigit(static_cast<unsigned char>(text[at + digits])))
            ++digits;
        if (digits == 0 || digits > 9)
            throw ScenarioError(expected);
        long long number = std::stoll(text.substr(at, digits));
        at += digits;
        // The whole run of letters is taken as the unit, so "500ms" is not read as minutes
        // followed by a stray s.
        std::size_t letters = 0;
        while (at + letters < text.size() && std::isalpha(static_cast<unsigned char>(text[at + letters])))
            ++letters;
        std::string unit = text.substr(at, letters);
        at += letters;
        // The search starts after the last unit used, which refuses both a repeat ("1h2h") and a
        // larger unit after a smaller one ("30m1h").
        std::size_t found = nextUnit;
        while (found < std::size(kUnits) && unit != kUnits[found].unit)
            ++found;
        if (found == std::size(kUnits))
            throw ScenarioError(expected);
        nextUnit = found + 1;
        // "1h30m" adds 1 * 3600000000 and then 30 * 60000000, which makes 5400000000 microseconds.
        total += number * kUnits[found].size;
        if (total > kLongestAdvance)
            throw ScenarioError("a duration of at most 400 days, got \"" + text + "\"");
    }
    // "0s" is well formed and gets this far.
    if (total <= 0)
        throw ScenarioError("a duration above zero, got \"" + text + "\"");
    return total;
}

int ParseTimeOfDay(const std::string& text)
{
    const std::string expected = "a time of day such as 08:00 or 08:00:30, got \"" + text + "\"";
    bool withSeconds = text.size() == 8;
    // The length is tested first, so the fixed positions 2 and 5 exist when they are read.
    if ((text.size() != 5 && !withSeconds) || !AllDigits(text, 0, 2) || text[2] != ':' || !AllDigits(text, 3, 2) ||
        (withSeconds && (text[5] != ':' || !AllDigits(text, 6, 2))))
        throw ScenarioError(expected);
    int hour = Digits(text, 0, 2);
    int minute = Digits(text, 3, 2);
    int second = withSeconds ? Digits(text, 6, 2) : 0;
    if (hour > 23 || minute > 59 || second > 59)
        throw ScenarioError(expected);
    // "08:00:30" gives 8 * 3600 + 0 * 60 + 30 = 28830.
    return hour * 3600 + minute * 60 + second;
}

void ParseDate(const std::string& text, int& year, int& month, int& day)
{
    const std::string expected = "a date such as 2026-03-02, got \"" + text + "\"";
    if (text.size() != 10 || !AllDigits(text, 0, 4) || text[4] != '-' || !AllDigits(text, 5, 2) || text[7] != '-' ||
        !AllDigits(text, 8, 2))
        throw ScenarioError(expected);
    // The caller's variables are set before the calendar check, so after a throw they may hold a
    // date that does not exist.
    year = Digits(text, 0, 4);
    month = Digits(text, 5, 2);
    day = Digits(text, 8, 2);
    if (year < 1970 || !IsCalendarDate(year, month, day))
        throw ScenarioError("a date between 1970 and 9999 that exists, got \"" + text + "\"");
}

LONG ParseOffset(const std::string& text)
{
    const std::string expected = "an offset from UTC such as +01:00 or -05:30, got \"" + text + "\"";
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || !AllDigits(text, 1, 2) || text[3] != ':' ||
        !AllDigits(text, 4, 2))
        throw ScenarioError(expected);
    int hours = Digits(text, 1, 2);
    int minutes = Digits(text, 4, 2);
    // Compared in minutes: +14:00 is 840 and passes, +14:01 is 841 and fails.
    if (minutes > 59 || hours * 60 + minutes > 14 * 60)
        throw ScenarioError(expected);
    LONG seconds = hours * 3600 + minutes * 60;
    // The sign is applied to the whole sum, so "-05:30" is -(18000 + 1800) = -19800 and not -5 h
    // plus 30 min.
    return text[0] == '-' ? -seconds : seconds;
}

std::size_t ParseCount(const std::string& text, std::size_t most)
{
    const std::string expected = "a whole number from 0 to " + std::to_string(most) + ", got \"" + text + "\"";
    // Empty text fails in AllDigits, and nine digits at most keep std::stoul within range.
    if (!AllDigits(text, 0, text.size()) || text.size() > 9)
        throw ScenarioError(expected);
    std::size_t count = std::stoul(text);
    if (count > most)
        throw ScenarioError(expected);
    return count;
}

double ParseSeconds(const std::string& text, double most)
{
    const std::string expected = "seconds above zero such as 300 or 0.5, got \"" + text + "\"";
    if (text.empty() || text.size() > 24)
        throw ScenarioError(expected);
    for (char c : text) {
        // Leaves no way to write a sign, an exponent, "inf" or "nan".
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.')
            throw ScenarioError(expected);
    }
    double seconds = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // "1.2.3" passes the character test, but from_chars stops at the second point, so `end` falls
    // short of the text's end.
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) || seconds <= 0.0)
        throw ScenarioError(expected);
    // Kept apart from the form check so that the message can name the limit.
    if (seconds > most)
        throw ScenarioError("at most " + std::to_string(static_cast<long long>(most)) + " seconds, got \"" + text +
                            "\"");
    return seconds;
}

} // namespace Kymorex
