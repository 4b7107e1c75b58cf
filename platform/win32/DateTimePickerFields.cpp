/*
 * Turns a date format into a row of fields and works out what one field shows and how the time
 * changes when it is stepped, sent to an end or typed into. Parse makes the fields; FieldText,
 * Step, ToEnd and Type then take one with a SYSTEMTIME and switch on its kind. No state is kept
 * here: a changed time comes back as a new value, and half-typed digits stay in a string the
 * caller passes to Type again. Changed times go through Settled, which brings the date back into
 * range and refreshes the day of the week. The arithmetic expects a time that passes IsValid.
 */
#include "platform/win32/DateTimePickerFields.h"

#include "platform/win32/Locale.h"

#include <algorithm>
#include <string>

namespace DateTimePickerFields {
namespace {

// Both ends are inclusive. Settled clamps to them, which also catches two-digit entry: 10 typed in
// 1752 makes 1710 and comes back as 1752.
constexpr int kFirstYear = 1752;
constexpr int kLastYear = 9999;
// The first day the picker shows, 1752-09-14.
constexpr int kFirstMonth = 9;
constexpr int kFirstDay = 14;

bool IsLeap(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// The month must be 1 or more, since it indexes the table; IsValid tests the month before it calls
// this.
int DaysIn(int year, int month)
{
    constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[(month - 1) % 12];
}

bool IsFieldLetter(char16_t letter)
{
    return std::u16string_view(u"dMyhHmst").find(letter) != std::u16string_view::npos;
}

// The run length decides between a number and a name: "dd" is the day, "ddd" its name. The default
// case stands for t, because Parse passes just the letters IsFieldLetter accepts.
Field MakeField(char16_t letter, int letters)
{
    Field field;
    field.letters = letters;
    switch (letter) {
    case u'd':
        field.kind = letters <= 2 ? Kind::kDay : Kind::kDayName;
        break;
    case u'M':
        field.kind = letters <= 2 ? Kind::kMonth : Kind::kMonthName;
        break;
    case u'y':
        field.kind = Kind::kYear;
        break;
    case u'h':
        field.kind = Kind::kHour12;
        break;
    case u'H':
        field.kind = Kind::kHour24;
        break;
    case u'm':
        field.kind = Kind::kMinute;
        break;
    case u's':
        field.kind = Kind::kSecond;
        break;
    default:
        field.kind = Kind::kAmPm;
        break;
    }
    return field;
}

// Joins text to a literal that ends the row, so neighbouring quoted and plain characters make one
// field. A new Field is a literal by default, so its kind needs no setting.
void AddLiteral(std::vector<Field>& fields, const std::u16string& text)
{
    if (text.empty())
        return;
    if (!fields.empty() && fields.back().kind == Kind::kLiteral) {
        fields.back().literal += text;
        return;
    }
    Field field;
    field.literal = text;
    fields.push_back(field);
}

// Pads with zeros on the left but does not cut: 7 at width 2 gives "07", 2024 at width 2 stays
// "2024".
std::u16string Number(int value, int width)
{
    std::u16string text;
    for (char digit : std::to_string(value))
        text += static_cast<char16_t>(digit);
    if (static_cast<int>(text.size()) < width)
        text.insert(0, static_cast<std::size_t>(width) - text.size(), u'0');
    return text;
}

// Asks the system for the day or month name in the user's locale. A failed call gives empty text,
// so the field takes no room instead of showing something wrong.
std::u16string Named(const SYSTEMTIME& time, LPCWSTR picture)
{
    WCHAR name[80] = {};
    if (GetDateFormatW(LOCALE_USER_DEFAULT, 0, &time, picture, name, 80) == 0)
        return u"";
    return name;
}

bool IsAfternoon(const SYSTEMTIME& time)
{
    return time.wHour >= 12;
}

int Wrap(int value, int low, int high)
{
    // A negative remainder stays negative in C++, so span is added before the second one. Down
    // from day 1 of a 30-day month: value 0 gives -1, then 29, and the result is 30.
    const int span = high - low + 1;
    return low + ((value - low) % span + span) % span;
}

// A date that the calendar and the picker's range allow, the time of day kept.
SYSTEMTIME Settled(SYSTEMTIME time)
{
    // The year is settled before the day, because February's length depends on it: 2024-02-29
    // stepped to 2025 becomes 2025-02-28.
    time.wYear = static_cast<WORD>(std::clamp<int>(time.wYear, kFirstYear, kLastYear));
    time.wDay = static_cast<WORD>(std::min<int>(time.wDay, DaysIn(time.wYear, time.wMonth)));
    const bool early = time.wYear == kFirstYear &&
                       (time.wMonth < kFirstMonth || (time.wMonth == kFirstMonth && time.wDay < kFirstDay));
    // A date too early in 1752 moves to the first day as a whole: 1752-12-20 with the month
    // wrapped to January becomes 1752-09-14.
    if (early) {
        time.wMonth = kFirstMonth;
        time.wDay = kFirstDay;
    }
    return WithDayOfWeek(time);
}

struct Bounds {
    int low;
    int high;
};

// The values a field takes, as the user reads them (1 to 12 for a 12-hour clock).
Bounds BoundsOf(const Field& field, const SYSTEMTIME& time)
{
    switch (field.kind) {
    case Kind::kDay:
        return {1, DaysIn(time.wYear, time.wMonth)};
    case Kind::kMonth:
    case Kind::kMonthName:
        return {1, 12};
    case Kind::kYear:
        // One or two letters take the year within its century, which WithValue puts back.
        return field.letters <= 2 ? Bounds{0, 99} : Bounds{kFirstYear, kLastYear};
    case Kind::kHour12:
        return {1, 12};
    case Kind::kHour24:
        return {0, 23};
    case Kind::kMinute:
    case Kind::kSecond:
        return {0, 59};
    default:
        return {0, 0};
    }
}

// Month names count as two digits, since they are typed by number too.
int MaxDigits(const Field& field)
{
    return field.kind == Kind::kYear && field.letters > 2 ? 4 : 2;
}

// Puts a value the user reads into the time.
SYSTEMTIME WithValue(const Field& field, SYSTEMTIME time, int value)
{
    switch (field.kind) {
    case Kind::kDay:
        time.wDay = static_cast<WORD>(value);
        break;
    case Kind::kMonth:
    case Kind::kMonthName:
        time.wMonth = static_cast<WORD>(value);
        break;
    case Kind::kYear:
        // Keeps the century of the present year: 24 typed in 1999 gives 1924.
        time.wYear = static_cast<WORD>(field.letters <= 2 ? time.wYear / 100 * 100 + value : value);
        break;
    case Kind::kHour12:
        // Keeps the half of the day while the hour changes. The remainder turns 12 into 0, so 12
        // means midnight in the morning half and noon in the afternoon half.
        time.wHour = static_cast<WORD>(value % 12 + (IsAfternoon(time) ? 12 : 0));
        break;
    case Kind::kHour24:
        time.wHour = static_cast<WORD>(value);
        break;
    case Kind::kMinute:
        time.wMinute = static_cast<WORD>(value);
        break;
    case Kind::kSecond:
        time.wSecond = static_cast<WORD>(value);
        break;
    default:
        break;
    }
    return Settled(time);
}

// Folds ASCII letters alone; a designator that begins with another letter has to be typed exactly.
char16_t Folded(char16_t letter)
{
    return letter >= u'a' && letter <= u'z' ? static_cast<char16_t>(letter - u'a' + u'A') : letter;
}

} // namespace

// Walks the format once; each branch moves i past what it used. "HH':'mm" gives hours, the literal
// ":" and minutes.
std::vector<Field> Parse(const std::u16string& format)
{
    std::vector<Field> fields;
    for (std::size_t i = 0; i < format.size();) {
        const char16_t letter = format[i];
        if (letter == u'\'') {
            // Two quotes outside quoted text stand for one quote, so this test has to come before
            // the one that opens a quoted run.
            if (i + 1 < format.size() && format[i + 1] == u'\'') {
                AddLiteral(fields, u"'");
                i += 2;
                continue;
            }
            std::u16string quoted;
            // Runs to the closing quote, or to the end of the format if there is none. A doubled
            // quote inside adds one and goes on: 'o''clock' reads as o'clock.
            for (++i; i < format.size(); ++i) {
                if (format[i] == u'\'') {
                    if (i + 1 < format.size() && format[i + 1] == u'\'') {
                        quoted += u'\'';
                        ++i;
                        continue;
                    }
                    ++i;
                    break;
                }
                quoted += format[i];
            }
            AddLiteral(fields, quoted);
            continue;
        }
        if (!IsFieldLetter(letter)) {
            AddLiteral(fields, std::u16string(1, letter));
            ++i;
            continue;
        }
        // A run ends where the letter or its case changes, so "HHmm" is two fields.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == letter)
            ++run;
        fields.push_back(MakeField(letter, static_cast<int>(run)));
        i += run;
    }
    return fields;
}

bool Editable(const Field& field)
{
    return field.kind != Kind::kLiteral && field.kind != Kind::kDayName;
}

std::u16string FieldText(const Field& field, const SYSTEMTIME& time, const Designators& designators)
{
    const int pad = field.letters >= 2 ? 2 : 1;
    switch (field.kind) {
    case Kind::kLiteral:
        return field.literal;
    case Kind::kDay:
        return Number(time.wDay, pad);
    case Kind::kDayName:
        return Named(time, field.letters == 3 ? u"ddd" : u"dddd");
    case Kind::kMonth:
        return Number(time.wMonth, pad);
    case Kind::kMonthName:
        return Named(time, field.letters == 3 ? u"MMM" : u"MMMM");
    case Kind::kYear:
        if (field.letters == 1)
            return Number(time.wYear % 10, 1);
        return field.letters == 2 ? Number(time.wYear % 100, 2) : Number(time.wYear, 4);
    case Kind::kHour12:
        // Hours 0 and 12 both read as 12, and 13 reads as 1.
        return Number(time.wHour % 12 == 0 ? 12 : time.wHour % 12, pad);
    case Kind::kHour24:
        return Number(time.wHour, pad);
    case Kind::kMinute:
        return Number(time.wMinute, pad);
    case Kind::kSecond:
        return Number(time.wSecond, pad);
    case Kind::kAmPm: {
        const std::u16string& designator = IsAfternoon(time) ? designators.pm : designators.am;
        return field.letters == 1 ? designator.substr(0, 1) : designator;
    }
    }
    return u"";
}

bool IsValid(const SYSTEMTIME& time)
{
    if (time.wYear < kFirstYear || time.wYear > kLastYear || time.wMonth < 1 || time.wMonth > 12 || time.wDay < 1 ||
        time.wDay > DaysIn(time.wYear, time.wMonth) || time.wHour > 23 || time.wMinute > 59 || time.wSecond > 59 ||
        time.wMilliseconds > 999)
        return false;
    // The day and month matter just in the first year, where dates before September 14 are
    // refused.
    return time.wYear > kFirstYear || time.wMonth > kFirstMonth ||
           (time.wMonth == kFirstMonth && time.wDay >= kFirstDay);
}

SYSTEMTIME WithDayOfWeek(SYSTEMTIME time)
{
    // Zeller's congruence, with Sunday as 0.
    const int month = time.wMonth < 3 ? time.wMonth + 12 : time.wMonth;
    // January and February count as months 13 and 14 of the year before, which puts the leap day
    // at the year's end.
    const int year = time.wMonth < 3 ? time.wYear - 1 : time.wYear;
    // The result has Saturday as 0. For 2000-01-01: 1 + 36 + 1999 + 499 - 19 + 4 = 2520, which
    // divides by 7, so a Saturday.
    const int saturdayFirst = (time.wDay + 13 * (month + 1) / 5 + year + year / 4 - year / 100 + year / 400) % 7;
    // Adding 6 shifts the count to Sunday as 0 and Saturday as 6.
    time.wDayOfWeek = static_cast<WORD>((saturdayFirst + 6) % 7);
    return time;
}

SYSTEMTIME Step(const Field& field, SYSTEMTIME time, int delta)
{
    switch (field.kind) {
    case Kind::kDay:
        time.wDay = static_cast<WORD>(Wrap(time.wDay + delta, 1, DaysIn(time.wYear, time.wMonth)));
        break;
    case Kind::kMonth:
    case Kind::kMonthName:
        time.wMonth = static_cast<WORD>(Wrap(time.wMonth + delta, 1, 12));
        break;
    case Kind::kYear:
        time.wYear = static_cast<WORD>(std::clamp(time.wYear + delta, kFirstYear, kLastYear));
        break;
    case Kind::kHour12:
    case Kind::kHour24:
        // Both clocks step through 24 hours, so 11 AM goes up to 12 PM, and 23 goes to 0 on the
        // same day.
        time.wHour = static_cast<WORD>(Wrap(time.wHour + delta, 0, 23));
        break;
    case Kind::kMinute:
        time.wMinute = static_cast<WORD>(Wrap(time.wMinute + delta, 0, 59));
        break;
    case Kind::kSecond:
        time.wSecond = static_cast<WORD>(Wrap(time.wSecond + delta, 0, 59));
        break;
    case Kind::kAmPm:
        // Either direction switches the half of the day; delta plays no part.
        time.wHour = static_cast<WORD>((time.wHour + 12) % 24);
        break;
    default:
        return time;
    }
    return Settled(time);
}

// Settled has the last word here too: Home on the day in September 1752 gives the 14th, not the
// 1st.
SYSTEMTIME ToEnd(const Field& field, SYSTEMTIME time, bool last)
{
    switch (field.kind) {
    case Kind::kDay:
        time.wDay = static_cast<WORD>(last ? DaysIn(time.wYear, time.wMonth) : 1);
        break;
    case Kind::kMonth:
    case Kind::kMonthName:
        time.wMonth = static_cast<WORD>(last ? 12 : 1);
        break;
    case Kind::kYear:
        time.wYear = static_cast<WORD>(last ? kLastYear : kFirstYear);
        break;
    case Kind::kHour12:
    case Kind::kHour24:
        time.wHour = static_cast<WORD>(last ? 23 : 0);
        break;
    case Kind::kMinute:
        time.wMinute = static_cast<WORD>(last ? 59 : 0);
        break;
    case Kind::kSecond:
        time.wSecond = static_cast<WORD>(last ? 59 : 0);
        break;
    case Kind::kAmPm:
        time.wHour = static_cast<WORD>(time.wHour % 12 + (last ? 12 : 0));
        break;
    default:
        return time;
    }
    return Settled(time);
}

// On a refusal typed stays as it was and result holds the unchanged time. The caller must pass
// typed empty when it starts on another field, or old digits would count in the new value.
bool Type(const Field& field, const SYSTEMTIME& time, std::u16string& typed, char16_t character,
          const Designators& designators, Typed& result)
{
    result = Typed{time, false};
    if (field.kind == Kind::kAmPm) {
        const char16_t letter = Folded(character);
        const bool am = !designators.am.empty() && letter == Folded(designators.am[0]);
        const bool pm = !designators.pm.empty() && letter == Folded(designators.pm[0]);
        // Empty designators match nothing, so they end here as well.
        if (am == pm) // neither, or both begin alike
            return false;
        result.time = ToEnd(field, time, pm);
        result.complete = true;
        return true;
    }
    if (!Editable(field) || character < u'0' || character > u'9')
        return false;
    typed += character;
    int value = 0;
    for (char16_t digit : typed)
        value = value * 10 + (digit - u'0');
    const Bounds bounds = BoundsOf(field, time);
    // Complete when the digits are used up or another would overshoot: 2 in a month is done, since
    // 20 is past 12, but 1 waits for 10 to 12.
    result.complete = static_cast<int>(typed.size()) >= MaxDigits(field) || value * 10 > bounds.high;
    const bool inside = value >= bounds.low && value <= bounds.high;
    // A complete value is clamped, so month 13 becomes 12 and 00 becomes 1. An unfinished one
    // shows if it is in range; a lone 0 in a month is kept but changes nothing, and a four-digit
    // year waits for its last digit.
    if (result.complete)
        result.time = WithValue(field, time, std::clamp(value, bounds.low, bounds.high));
    else if (inside && MaxDigits(field) == 2)
        result.time = WithValue(field, time, value);
    if (result.complete)
        typed.clear();
    return true;
}

} // namespace DateTimePickerFields
