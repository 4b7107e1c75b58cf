/*
 * Parses dates and times from a single-pass UTF-16 stream into a std::tm. The constructor gathers
 * names, date order and separator once into mNames, and the parsing functions only read them.
 * Those functions take text through ReadInt, ReadYear and ReadName, write the tm only when the
 * whole item was good, and end in Finish, which turns the outcome into stream state bits.
 * Characters taken before a failure are not put back, so a caller cannot retry from the same
 * place.
 */
#include "base/time_get.h"

#include "platform/win32/Locale.h"
#include "platform/win32/WideChar.h"

#include <climits>
#include <sstream>
#include <utility>

namespace VYR {

std::locale::id time_get::id;

namespace {

using Iter = time_get::iter_type;

// Far past the last year a date field may hold, yet four digits as users type them.
constexpr int kLastYear = 9999;

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// An integer field: an optional sign, then digits in base 10. False when there are no digits
// or the value lies outside [low, high]; the digits are consumed either way.
bool ReadInt(Iter& in, const Iter& end, long long low, long long high, int& value)
{
    bool negative = false;
    if (in != end && (*in == u'+' || *in == u'-')) {
        negative = *in == u'-';
        ++in;
    }
    bool digits = false;
    long long magnitude = 0;
    for (; in != end && IsDigit(*in); ++in) {
        digits = true;
        // Once past any range, further digits only make it larger; stop counting.
        if (magnitude <= INT_MAX)
            magnitude = magnitude * 10 + (*in - u'0');
    }
    // Counting stops at most one digit past INT_MAX, so the long long cannot overflow, and this
    // test then rejects the value.
    if (!digits || magnitude > INT_MAX)
        return false;
    const long long number = negative ? -magnitude : magnitude;
    if (number < low || number > high)
        return false;
    value = static_cast<int>(number);
    return true;
}

// A year as tm_year: below 35 counts as 2000 and later, 35 to 135 as 1935 to 2035, 1900 and
// above as written; 136 to 1899 are no year.
bool ReadYear(Iter& in, const Iter& end, int& tmYear)
{
    int year = 0;
    if (!ReadInt(in, end, 0, kLastYear, year))
        return false;
    // 34 gives 2034 and tm_year 134; 35 gives 1935 and tm_year 35. Only the value counts, so 0024
    // is 2024 too.
    if (year < 35)
        year += 2000;
    else if (year <= 135)
        year += 1900;
    else if (year < 1900)
        return false;
    tmYear = year - 1900;
    return true;
}

// The second argument must already be in lower case, as only the name is folded here.
bool StartsWithFolded(const std::u16string& name, const std::u16string& folded)
{
    if (name.size() < folded.size())
        return false;
    for (std::size_t i = 0; i < folded.size(); ++i) {
        if (towlower16(name[i]) != folded[i])
            return false;
    }
    return true;
}

// A full or abbreviated name, in any case. Reads as long as the text begins some name, so
// that nothing behind the name is taken.
bool ReadName(Iter& in, const Iter& end, const std::u16string* full, const std::u16string* abbreviated, int count,
              int& index)
{
    std::u16string folded;
    while (in != end) {
        // The longer text is tried before the unit is taken, since a unit cannot be returned. With
        // English names, "Marx" stops at the x and gives March by its short form, while "Janu" is
        // taken whole and then fails below.
        std::u16string longer = folded + towlower16(*in);
        bool begins = false;
        for (int i = 0; i < count && !begins; ++i)
            begins = StartsWithFolded(full[i], longer) || StartsWithFolded(abbreviated[i], longer);
        if (!begins)
            break;
        folded = std::move(longer);
        ++in;
    }
    if (folded.empty())
        return false;
    // Equal sizes turn the prefix test into a whole-name test.
    for (int i = 0; i < count; ++i) {
        if ((full[i].size() == folded.size() && StartsWithFolded(full[i], folded)) ||
            (abbreviated[i].size() == folded.size() && StartsWithFolded(abbreviated[i], folded))) {
            index = i;
            return true;
        }
    }
    return false;
}

void SkipSpaces(Iter& in, const Iter& end)
{
    while (in != end && iswspace16(*in))
        ++in;
}

// Between two date fields: spaces, at most one separator, spaces.
void SkipDateSeparator(Iter& in, const Iter& end, char16_t userSeparator)
{
    // A second separator stays in the stream and makes the next field fail, as in 1//2. No
    // separator at all is accepted, so 5March2024 can be read. A user separator of 0 means unknown
    // and must not match a zero unit.
    SkipSpaces(in, end);
    if (in != end) {
        const char16_t unit = *in;
        if (unit == u':' || unit == u',' || unit == u'/' || (userSeparator != 0 && unit == userSeparator))
            ++in;
    }
    SkipSpaces(in, end);
}

// Adds bits to err and clears none. Success sets eofbit too when the text is used up, so only
// failbit tells of a failure.
Iter Finish(Iter in, const Iter& end, bool ok, std::ios_base::iostate& err)
{
    if (!ok)
        err |= std::ios_base::failbit;
    if (in == end)
        err |= std::ios_base::eofbit;
    return in;
}

std::u16string Widen(const std::string& text)
{
    std::u16string wide;
    // The step through unsigned char prevents sign extension where char is signed: byte 0xE9
    // becomes 0x00E9, not 0xFFE9.
    for (char c : text)
        wide += static_cast<char16_t>(static_cast<unsigned char>(c));
    return wide;
}

std::u16string Put(const std::locale& locale, const std::tm& when, char format)
{
    std::ostringstream out;
    out.imbue(locale);
    std::use_facet<std::time_put<char>>(locale).put(std::ostreambuf_iterator<char>(out), out, ' ', &when, format);
    return Widen(out.str());
}

// The library's own date order answers no order; the locale's date text shows it.
std::time_base::dateorder OrderOfDates(const std::locale& locale)
{
    // 22 November 2033 gives three different two-digit texts, and 2033 contains neither 22 nor 11.
    // For 11/22/2033 the month is at 0, the day at 3 and the year at 8, hence mdy. A month written
    // as a name gives no order.
    std::tm when{};
    when.tm_year = 2033 - 1900;
    when.tm_mon = 10;
    when.tm_mday = 22;
    const std::u16string text = Put(locale, when, 'x');
    const std::size_t day = text.find(u"22");
    const std::size_t month = text.find(u"11");
    const std::size_t year = text.find(u"33");
    if (day == std::u16string::npos || month == std::u16string::npos || year == std::u16string::npos)
        return std::time_base::no_order;
    if (year < day && year < month)
        return day < month ? std::time_base::ydm : std::time_base::ymd;
    if (year > day && year > month)
        return day < month ? std::time_base::dmy : std::time_base::mdy;
    return std::time_base::no_order;
}

} // namespace

time_get::time_get(const std::locale& names, std::size_t refs) : time_get(NamesOf(names), refs) {}

time_get::time_get(Names names, std::size_t refs) : std::locale::facet(refs), mNames(std::move(names)) {}

time_get::Names time_get::NamesOf(const std::locale& locale)
{
    Names names;
    // Each name conversion reads one field, tm_wday or tm_mon, so the zero day of the month does
    // not matter. Array indexes equal the tm values, which lets the parsers store them directly.
    std::tm when{};
    for (int day = 0; day < 7; ++day) {
        when.tm_wday = day;
        names.days[day] = Put(locale, when, 'A');
        names.shortDays[day] = Put(locale, when, 'a');
    }
    for (int month = 0; month < 12; ++month) {
        when.tm_mon = month;
        names.months[month] = Put(locale, when, 'B');
        names.shortMonths[month] = Put(locale, when, 'b');
    }
    names.order = OrderOfDates(locale);
    names.dateSeparator = UserDateSeparator();
    return names;
}

char16_t time_get::UserDateSeparator()
{
    WCHAR separator[8] = {};
    // The returned length includes the terminating zero, so more than 1 means a real character.
    // Only the first unit of a longer separator is kept.
    return GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDATE, separator, 8) > 1 ? separator[0] : char16_t{0};
}

std::time_base::dateorder time_get::do_date_order() const
{
    return mNames.order;
}

time_get::iter_type time_get::do_get_time(iter_type from, iter_type end, std::ios_base& io, std::ios_base::iostate& err,
                                          std::tm* t) const
{
    const bool clock = t->tm_mday != 0;
    const auto decimalPoint = static_cast<char16_t>(
        static_cast<unsigned char>(std::use_facet<std::numpunct<char>>(io.getloc()).decimal_point()));
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    bool ok = ReadInt(from, end, 0, clock ? 23 : INT_MAX, hours) && from != end && *from == u':';
    if (ok) {
        ++from;
        ok = ReadInt(from, end, 0, 59, minutes);
    }
    if (ok && from != end) {
        if (*from == u':') {
            ++from;
            // Once their colon is taken, seconds are required: 1:02: fails. A fraction behind them
            // stays in the stream.
            ok = ReadInt(from, end, 0, 59, seconds);
        } else if (*from == decimalPoint) {
            // m:ss with a fraction; the caller reads the fraction.
            seconds = minutes;
            // For 5:30.25 the fields become 5 minutes 30 seconds; seconds must be set before
            // minutes is overwritten. The first field keeps its hours range, so a duration of
            // 90:15.5 gives tm_min 90.
            minutes = hours;
            hours = 0;
        }
    }
    if (ok) {
        t->tm_hour = hours;
        t->tm_min = minutes;
        t->tm_sec = seconds;
    }
    return Finish(from, end, ok, err);
}

time_get::iter_type time_get::do_get_date(iter_type from, iter_type end, std::ios_base&, std::ios_base::iostate& err,
                                          std::tm* t) const
{
    // Also serves no_order, which has no case below.
    const char* fields = "mdy";
    switch (mNames.order) {
    case dmy:
        fields = "dmy";
        break;
    case ymd:
        fields = "ymd";
        break;
    case ydm:
        fields = "ydm";
        break;
    default:
        break;
    }
    int day = 0;
    int month = 0;
    int year = 0;
    bool ok = true;
    for (int i = 0; i < 3 && ok; ++i) {
        if (i > 0)
            SkipDateSeparator(from, end, mNames.dateSeparator);
        switch (fields[i]) {
        case 'd':
            // Checked against 31, not the month's length, which may not be known yet.
            ok = ReadInt(from, end, 1, 31, day);
            break;
        case 'y':
            ok = ReadYear(from, end, year);
            break;
        default:
            if (from != end && (IsDigit(*from) || *from == u'+' || *from == u'-')) {
                ok = ReadInt(from, end, 1, 12, month);
                // Typed months count from 1, tm_mon and ReadName's index from 0. After a failed
                // read the result is not stored.
                --month;
            } else {
                ok = ReadName(from, end, mNames.months, mNames.shortMonths, 12, month);
            }
            break;
        }
    }
    // All three fields or none; tm_wday and tm_yday stay as they were.
    if (ok) {
        t->tm_mday = day;
        t->tm_mon = month;
        t->tm_year = year;
    }
    return Finish(from, end, ok, err);
}

time_get::iter_type time_get::do_get_weekday(iter_type from, iter_type end, std::ios_base&, std::ios_base::iostate& err,
                                             std::tm* t) const
{
    int day = 0;
    const bool ok = ReadName(from, end, mNames.days, mNames.shortDays, 7, day);
    if (ok)
        t->tm_wday = day;
    return Finish(from, end, ok, err);
}

time_get::iter_type time_get::do_get_monthname(iter_type from, iter_type end, std::ios_base&,
                                               std::ios_base::iostate& err, std::tm* t) const
{
    int month = 0;
    const bool ok = ReadName(from, end, mNames.months, mNames.shortMonths, 12, month);
    if (ok)
        t->tm_mon = month;
    return Finish(from, end, ok, err);
}

time_get::iter_type time_get::do_get_year(iter_type from, iter_type end, std::ios_base&, std::ios_base::iostate& err,
                                          std::tm* t) const
{
    int year = 0;
    const bool ok = ReadYear(from, end, year);
    if (ok)
        t->tm_year = year;
    return Finish(from, end, ok, err);
}

} // namespace VYR
