/*
 * Parses UTF-16 dates, clock times, durations, years and weekday or month names with a
 * time-parsing facet and checks what comes out. The tests put a facet into a locale and hand it
 * with a text to Parse, which runs the getter for the wanted field and returns the verdict, the
 * filled tm and the unread characters. Tests that depend on user settings call UseProfile before
 * they build the facet, so the profile is in place both at construction and while parsing.
 */
#include "base/locale/LocaleFixture.h"

#include "base/NoThousandsSep.h"
#include "base/time_getEx.h"

#include <climits>
#include <ctime>
#include <istream>
#include <locale>
#include <sstream>
#include <stdexcept>
#include <string>

namespace {

// ClockTime and Duration go through the same getter, get_time; they differ only in the tm_mday
// that Parse sets beforehand.
enum class Field { Date, ClockTime, Duration, Year, Weekday, Monthname };

struct Parsed {
    // True when failbit stayed clear; reaching the end of the text alone does not count as
    // failure.
    bool ok;
    std::tm tm;
    std::u16string rest; // what the parser left in the stream
};

// Parses `text` with the facet of `locale`; the stream's numbers follow the user's settings.
Parsed Parse(const std::locale& locale, Field field, const std::u16string& text)
{
    std::basic_stringbuf<char16_t> buffer(text);
    std::basic_istream<char16_t> stream(&buffer);
    // The locale takes ownership of the facet and deletes it with its last copy, so the bare new
    // needs no delete.
    stream.imbue(std::locale(std::locale::classic(), new NoThousandsSep("")));
    const auto& facet = std::use_facet<VYR::time_get>(locale);
    // Starting from zeros gives fields the parser leaves alone a known value.
    Parsed parsed{};
    // The day on entry tells get_time which range the hours have: with 0, "36:00:05" passes as 36
    // hours, while with 1, "24:00:00" is refused.
    parsed.tm.tm_mday = field == Field::Duration ? 0 : 1;
    std::ios_base::iostate err = std::ios_base::goodbit;
    // A default-made iterator stands for the end of the stream.
    VYR::time_get::iter_type from(&buffer), end;
    switch (field) {
    case Field::Date:
        from = facet.get_date(from, end, stream, err, &parsed.tm);
        break;
    case Field::ClockTime:
    case Field::Duration:
        from = facet.get_time(from, end, stream, err, &parsed.tm);
        break;
    case Field::Year:
        from = facet.get_year(from, end, stream, err, &parsed.tm);
        break;
    case Field::Weekday:
        from = facet.get_weekday(from, end, stream, err, &parsed.tm);
        break;
    case Field::Monthname:
        from = facet.get_monthname(from, end, stream, err, &parsed.tm);
        break;
    }
    parsed.ok = (err & std::ios_base::failbit) == 0;
    // Reading goes on from the iterator the getter returned, so for "7:05 PM" the rest is " PM".
    for (; from != end; ++from)
        parsed.rest += *from;
    return parsed;
}

std::locale WithUserParser()
{
    return std::locale(std::locale::classic(), new VYR::time_getEx(""));
}

class TimeGetTest : public LocaleTest {};

TEST_F(TimeGetTest, DatesFollowTheUserOrderAndSeparators)
{
    struct Case {
        std::u16string text;
        bool ok;
        // Converted to tm's counting when compared: month 10 becomes 9 and year 2024 becomes 124.
        // Rows that must fail hold zeros that are not looked at.
        int day, month, year; // calendar values
    };
    // The year rows pin the edges of the short forms: 34 gives 2034, 35 gives 1935, and 135 still
    // counts from 1900 and gives 2035, while 136 and 1899 are refused and 1900 is taken as
    // written. Separators may be mixed or be plain blanks, and leading zeros or a plus sign do no
    // harm.
    const Case dayFirst[] = {
        {u"04.10.2024", true, 4, 10, 2024},
        {u"4 . 10 . 24", true, 4, 10, 2024},
        {u"4/10,2024", true, 4, 10, 2024},
        {u"4 10 2024", true, 4, 10, 2024},
        {u"+0004.010.2024", true, 4, 10, 2024},
        {u"4. Oktober 2024", false, 0, 0, 0}, // not the settings' language
        {u"4.October.2024", true, 4, 10, 2024},
        {u"4.oct.2024", true, 4, 10, 2024},
        {u"1.1.34", true, 1, 1, 2034},
        {u"1.1.35", true, 1, 1, 1935},
        {u"1.1.135", true, 1, 1, 2035},
        {u"1.1.136", false, 0, 0, 0},
        {u"1.1.1899", false, 0, 0, 0},
        {u"1.1.1900", true, 1, 1, 1900},
        {u"1.1.2036", true, 1, 1, 2036},
        {u"31.12.2100", true, 31, 12, 2100},
        {u"1.1.10000", false, 0, 0, 0},
        {u"32.1.2024", false, 0, 0, 0},
        {u"0.1.2024", false, 0, 0, 0},
        {u"1.13.2024", false, 0, 0, 0},
        {u"1.-1.2024", false, 0, 0, 0},
        {u"1.1.", false, 0, 0, 0},
        {u"1.1.99999999999999999999999999999999", false, 0, 0, 0},
    };
    UseProfile(CommaProfile());
    const std::locale locale = WithUserParser();
    EXPECT_EQ(std::use_facet<VYR::time_get>(locale).date_order(), std::time_base::dmy);
    for (const Case& c : dayFirst) {
        // Copying char16_t to char one by one keeps the text readable because the cases are plain
        // ASCII.
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        const Parsed parsed = Parse(locale, Field::Date, c.text);
        ASSERT_EQ(parsed.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed.tm.tm_mday, c.day);
            EXPECT_EQ(parsed.tm.tm_mon, c.month - 1);
            EXPECT_EQ(parsed.tm.tm_year, c.year - 1900);
        }
    }
}

TEST_F(TimeGetTest, DateOrderComesFromTheShortDate)
{
    struct Case {
        std::u16string shortDate, separator, text;
        std::time_base::dateorder order;
    };
    // The four texts spell the same day, 4 October 2024, in the order of their short date. The
    // quoted word in the last pattern is literal text, and the input may leave it out.
    const Case cases[] = {
        {u"M/d/yyyy", u"/", u"October 4, 2024", std::time_base::mdy},
        {u"yyyy-MM-dd", u"-", u"2024-10-04", std::time_base::ymd},
        {u"yyyy/dd/MM", u"/", u"2024/04/10", std::time_base::ydm},
        {u"'den' d.M.yyyy", u".", u"4.10.2024", std::time_base::dmy},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.shortDate.begin(), c.shortDate.end()));
        // A fresh profile in each round keeps one case's settings out of the next.
        UserLocaleProfile profile;
        profile.shortDate = c.shortDate;
        profile.dateSeparator = c.separator;
        UseProfile(profile);
        const std::locale locale = WithUserParser();
        EXPECT_EQ(std::use_facet<VYR::time_get>(locale).date_order(), c.order);
        const Parsed parsed = Parse(locale, Field::Date, c.text);
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(parsed.tm.tm_mday, 4);
        EXPECT_EQ(parsed.tm.tm_mon, 9);
        EXPECT_EQ(parsed.tm.tm_year, 124);
    }
}

TEST_F(TimeGetTest, TimesAreClockTimesDurationsOrMinutesAndSeconds)
{
    struct Case {
        Field field;
        std::u16string text;
        bool ok;
        int hour, minute, second;
        std::u16string rest;
    };
    // Two numbers are hours and minutes, as "23:59" shows, unless a decimal comma follows: then
    // "1:30,25" is 1 minute 30 seconds and "90:30,5" is 90 minutes 30 seconds. A single number is
    // no time at all.
    const Case cases[] = {
        {Field::ClockTime, u"12:34:56", true, 12, 34, 56, u""},
        {Field::ClockTime, u"23:59", true, 23, 59, 0, u""},
        {Field::ClockTime, u"7:05 PM", true, 7, 5, 0, u" PM"},
        {Field::ClockTime, u"24:00:00", false, 0, 0, 0, u""},
        {Field::ClockTime, u"12:60:00", false, 0, 0, 0, u""},
        {Field::ClockTime, u"12:34:60", false, 0, 0, 0, u""},
        {Field::ClockTime, u"12", false, 0, 0, 0, u""},
        {Field::ClockTime, u"", false, 0, 0, 0, u""},
        {Field::ClockTime, u"1:30,25", true, 0, 1, 30, u",25"}, // m:ss, the fraction stays
        {Field::Duration, u"36:00:05", true, 36, 0, 5, u""},
        {Field::Duration, u"36:00", true, 36, 0, 0, u""},
        {Field::Duration, u"90:30,5", true, 0, 90, 30, u",5"},
        {Field::Duration, u"-1:00:00", false, 0, 0, 0, u""},
        {Field::Duration, u"99999999999:00:00", false, 0, 0, 0, u""},
    };
    UseProfile(CommaProfile());
    const std::locale locale = WithUserParser();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        const Parsed parsed = Parse(locale, c.field, c.text);
        ASSERT_EQ(parsed.ok, c.ok);
        if (c.ok) {
            EXPECT_EQ(parsed.tm.tm_hour, c.hour);
            EXPECT_EQ(parsed.tm.tm_min, c.minute);
            EXPECT_EQ(parsed.tm.tm_sec, c.second);
            EXPECT_EQ(parsed.rest, c.rest);
        }
    }
}

TEST_F(TimeGetTest, NamesAndYearsOnTheirOwn)
{
    const std::locale locale = WithUserParser();
    struct Case {
        Field field;
        std::u16string text;
        bool ok;
        int value;
        std::u16string rest;
    };
    // Values are in tm's own counting: Tuesday is 2 from Sunday, May is 4 from January. Short and
    // full names match in either case. "136" fails as a short year, though 2036 written in full
    // yields that same 136.
    const Case cases[] = {
        {Field::Weekday, u"Tue", true, 2, u""},       {Field::Weekday, u"tuesday, 1", true, 2, u", 1"},
        {Field::Weekday, u"Tux", false, 0, u""},      {Field::Monthname, u"MAY", true, 4, u""},
        {Field::Monthname, u"Jun 5", true, 5, u" 5"}, {Field::Monthname, u"5", false, 0, u""},
        {Field::Year, u"2035", true, 135, u""},       {Field::Year, u"2036", true, 136, u""},
        {Field::Year, u"99", true, 99, u""},          {Field::Year, u"136", false, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << std::string(c.text.begin(), c.text.end()));
        const Parsed parsed = Parse(locale, c.field, c.text);
        ASSERT_EQ(parsed.ok, c.ok);
        if (c.ok) {
            // Picks the one tm member that the getter for this field fills.
            const int value = c.field == Field::Weekday     ? parsed.tm.tm_wday
                              : c.field == Field::Monthname ? parsed.tm.tm_mon
                                                            : parsed.tm.tm_year;
            EXPECT_EQ(value, c.value);
            EXPECT_EQ(parsed.rest, c.rest);
        }
    }
}

TEST_F(TimeGetTest, NamedLocalesAreTheRunTimes)
{
    UseProfile(CommaProfile());
    // CommaProfile puts the day first, as the first test shows, yet both names must give month
    // first: a named locale does not take its order from the user.
    for (const char* name : {"English", "C"}) {
        SCOPED_TRACE(name);
        const std::locale locale(std::locale::classic(), new VYR::time_getEx(name));
        EXPECT_EQ(std::use_facet<VYR::time_get>(locale).date_order(), std::time_base::mdy);
        const Parsed parsed = Parse(locale, Field::Date, u"Oct 4.24"); // the user's date separator still counts
        ASSERT_TRUE(parsed.ok);
        EXPECT_EQ(parsed.tm.tm_mday, 4);
        EXPECT_EQ(parsed.tm.tm_mon, 9);
        EXPECT_EQ(parsed.tm.tm_year, 124);
    }
    // Here the facet is built from a locale object instead of a name.
    const std::locale fromLocale(std::locale::classic(), new VYR::time_get(std::locale::classic()));
    EXPECT_TRUE(Parse(fromLocale, Field::Weekday, u"Saturday").ok);
    // The facet's constructor throws before std::locale receives the pointer; the new expression
    // then frees the memory itself.
    EXPECT_THROW(std::locale(std::locale::classic(), new VYR::time_getEx(nullptr)), std::runtime_error);
    EXPECT_THROW(std::locale(std::locale::classic(), new VYR::time_getEx("xx_XX.no-such-locale")), std::runtime_error);
}

} // namespace
