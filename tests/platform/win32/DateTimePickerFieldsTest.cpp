// The picker's format as fields, and what a step, an end or a typed character does to one of
// them: each field on its own, the date always a real one inside the picker's range.
#include "platform/win32/DateTimePickerFields.h"

#include <gtest/gtest.h>

#include <cstdio>

#include <string>
#include <vector>

namespace {

using namespace DateTimePickerFields;

const Designators kEnglish{u"AM", u"PM"};

// The casts let out-of-range parts through, such as month 13 or hour 24, which the validity cases
// need. The weekday is filled in last, from the finished date, and milliseconds stay 0 unless a
// test sets them.
SYSTEMTIME At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    SYSTEMTIME time{};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return WithDayOfWeek(time);
}

// Each UTF-16 unit is cut to one char, which keeps ASCII text whole. That is enough for the
// formats and texts used here.
std::string Narrow(const std::u16string& text)
{
    return std::string(text.begin(), text.end());
}

// Literal fields go through FieldText as well, so the separators of the format appear in the
// joined text.
std::string Shown(const std::u16string& format, const SYSTEMTIME& time, const Designators& designators = kEnglish)
{
    std::u16string text;
    for (const Field& field : Parse(format))
        text += FieldText(field, time, designators);
    return Narrow(text);
}

// The one field of a format such as u"mm".
Field Only(const std::u16string& format)
{
    const std::vector<Field> fields = Parse(format);
    // This is an EXPECT because the fatal ASSERT macros return without a value and so cannot stand
    // in a function that returns a Field.
    EXPECT_EQ(fields.size(), 1u) << Narrow(format);
    return fields.front();
}

// SYSTEMTIME has no equality operator, so times are compared as text, which also makes a failure
// readable. The weekday is part of the text, so a result with the right date and a stale weekday
// fails too; milliseconds are left out.
std::string Date(const SYSTEMTIME& t)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d w%d", t.wYear, t.wMonth, t.wDay, t.wHour, t.wMinute,
                  t.wSecond, t.wDayOfWeek);
    return text;
}

TEST(DateTimePickerFieldsTest, AFormatSplitsIntoFieldsAndLiteralText)
{
    // Unquoted blanks join the quoted text beside them, so the blank, the quoted word and the next
    // blank make one literal. A doubled quote stands for one apostrophe, both inside quotes and
    // alone at the end, which gives six fields in all.
    const std::vector<Field> fields = Parse(u"hh':'mm 'o''clock' tt''");
    ASSERT_EQ(fields.size(), 6u);
    EXPECT_EQ(fields[0].kind, Kind::kHour12);
    EXPECT_EQ(fields[0].letters, 2);
    EXPECT_EQ(fields[1].literal, u":");
    EXPECT_EQ(fields[2].kind, Kind::kMinute);
    EXPECT_EQ(fields[3].literal, u" o'clock ");
    EXPECT_EQ(fields[4].kind, Kind::kAmPm);
    EXPECT_EQ(fields[5].literal, u"'");
    // Literal text and the weekday name cannot be edited, as the weekday follows from the date. A
    // month shown by name still can.
    EXPECT_FALSE(Editable(fields[1]));
    EXPECT_FALSE(Editable(Only(u"dddd")));
    EXPECT_TRUE(Editable(Only(u"MMMM")));
}

TEST(DateTimePickerFieldsTest, FieldsShowTheTimeAsTheFormatSays)
{
    struct Case {
        const char16_t* format;
        SYSTEMTIME time;
        const char* shown;
    };
    // The 12-hour cases cover both twelves: hour 0 shows as 12 AM and hour 12 as 12 PM. For 2026,
    // yy gives 26 and a single y gives 6.
    const Case cases[] = {
        {u"HH:mm", At(2026, 3, 1, 9, 5), "09:05"},
        {u"H:m:s", At(2026, 3, 1, 9, 5, 7), "9:5:7"},
        {u"hh:mm tt", At(2026, 3, 1, 0, 30), "12:30 AM"},
        {u"hh:mm tt", At(2026, 3, 1, 12, 0), "12:00 PM"},
        {u"h:mm t", At(2026, 3, 1, 13, 7), "1:07 P"},
        {u"M/d/yy", At(2026, 3, 1), "3/1/26"},
        {u"dd.MM.yyyy y", At(2026, 3, 1), "01.03.2026 6"},
        {u"dddd, MMMM d, yyyy", At(2026, 3, 1), "Sunday, March 1, 2026"},
        {u"ddd d MMM", At(2028, 2, 29), "Tue 29 Feb"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(c.format, c.time), c.shown) << Narrow(c.format);
    EXPECT_EQ(Shown(u"HH.mm tt", At(2026, 3, 1, 22, 0), {u"vorm.", u"nachm."}), "22.00 nachm.");
}

TEST(DateTimePickerFieldsTest, OnlyRealDatesInsideThePickersRangeAreValid)
{
    struct Case {
        SYSTEMTIME time;
        bool valid;
    };
    SYSTEMTIME withMilliseconds = At(2026, 3, 1);
    withMilliseconds.wMilliseconds = 1000;
    // Leap days are tried on all sides of the rule: 1900 divides by 100 but not by 400 and has
    // none, while 2000 has one. The range runs from 14 September 1752 to the end of 9999, and the
    // day next to each end is refused.
    const Case cases[] = {
        {At(2026, 3, 1, 23, 59, 59), true},
        {At(2028, 2, 29), true},
        {At(2026, 2, 29), false},
        {At(1900, 2, 29), false},
        {At(2000, 2, 29), true},
        {At(2026, 13, 1), false},
        {At(2026, 0, 1), false},
        {At(2026, 4, 31), false},
        {At(2026, 3, 1, 24), false},
        {At(2026, 3, 1, 0, 60), false},
        {At(1752, 9, 14), true},
        {At(1752, 9, 13), false},
        {At(9999, 12, 31), true},
        {At(10000, 1, 1), false},
        {withMilliseconds, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsValid(c.time), c.valid) << Date(c.time);
    EXPECT_EQ(At(2026, 3, 1).wDayOfWeek, 0);
    EXPECT_EQ(At(1752, 9, 14).wDayOfWeek, 4);
}

TEST(DateTimePickerFieldsTest, AStepWrapsInsideItsFieldAndKeepsTheDateReal)
{
    struct Case {
        const char16_t* field;
        SYSTEMTIME from;
        int delta;
        SYSTEMTIME to;
    };
    // A step never carries into the next field: 9:59 plus a minute is 9:00. The hh field still
    // runs through all 24 hours, so 11 goes to 12 and changes the half of the day. A day the new
    // month lacks is cut to its last, as 31 January becomes 28 February. Years stop at the range's
    // ends instead of wrapping: 1753-09-01 less a year would fall before the first valid day and
    // becomes 1752-09-14.
    const Case cases[] = {
        {u"mm", At(2026, 3, 1, 9, 59), 1, At(2026, 3, 1, 9, 0)},
        {u"mm", At(2026, 3, 1, 9, 0), -1, At(2026, 3, 1, 9, 59)},
        {u"HH", At(2026, 3, 1, 23, 30), 1, At(2026, 3, 1, 0, 30)},
        {u"hh", At(2026, 3, 1, 11, 30), 1, At(2026, 3, 1, 12, 30)},
        {u"ss", At(2026, 3, 1, 0, 0, 0), -1, At(2026, 3, 1, 0, 0, 59)},
        {u"tt", At(2026, 3, 1, 9, 0), 1, At(2026, 3, 1, 21, 0)},
        {u"tt", At(2026, 3, 1, 21, 0), -1, At(2026, 3, 1, 9, 0)},
        {u"dd", At(2026, 1, 31), 1, At(2026, 1, 1)},
        {u"MM", At(2026, 1, 31), 1, At(2026, 2, 28)},
        {u"MMM", At(2026, 12, 15), 1, At(2026, 1, 15)},
        {u"yyyy", At(2028, 2, 29), 1, At(2029, 2, 28)},
        {u"yyyy", At(9999, 6, 1), 1, At(9999, 6, 1)},
        {u"yyyy", At(1753, 9, 1), -1, At(1752, 9, 14)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Date(Step(Only(c.field), c.from, c.delta)), Date(c.to)) << Narrow(c.field) << " " << c.delta;

    // The flag chooses the last value when true and the first when false. The last day depends on
    // the month shown, here 29 in a leap February, and the first half of the day turns 21:00 into
    // 9:00.
    EXPECT_EQ(Date(ToEnd(Only(u"dd"), At(2028, 2, 10), true)), Date(At(2028, 2, 29)));
    EXPECT_EQ(Date(ToEnd(Only(u"mm"), At(2026, 3, 1, 9, 30), false)), Date(At(2026, 3, 1, 9, 0)));
    EXPECT_EQ(Date(ToEnd(Only(u"tt"), At(2026, 3, 1, 21, 0), false)), Date(At(2026, 3, 1, 9, 0)));
}

TEST(DateTimePickerFieldsTest, TypedDigitsFillAFieldUntilItCanTakeNoMore)
{
    struct Case {
        const char16_t* field;
        SYSTEMTIME from;
        const char16_t* typed;
        SYSTEMTIME to;
        bool complete;
    };
    // A field is complete when its digits are used up or when another digit could not fit: 3 ends
    // the hours, while 1 waits. In hh the half of the day is kept, so 9 typed at 13:00 gives
    // 21:00. Values outside the field are pulled to its ends: 29 hours become 23 and day 00
    // becomes 1. An unfinished year leaves the time as it was, so 203 still shows 2026.
    const Case cases[] = {
        {u"HH", At(2026, 3, 1, 9, 0), u"1", At(2026, 3, 1, 1, 0), false}, // may become 1x
        {u"HH", At(2026, 3, 1, 9, 0), u"15", At(2026, 3, 1, 15, 0), true},
        {u"HH", At(2026, 3, 1, 9, 0), u"3", At(2026, 3, 1, 3, 0), true},   // 3x would be too many hours
        {u"HH", At(2026, 3, 1, 9, 0), u"29", At(2026, 3, 1, 23, 0), true}, // at most the last hour
        {u"hh", At(2026, 3, 1, 13, 0), u"9", At(2026, 3, 1, 21, 0), true}, // still after noon
        {u"hh", At(2026, 3, 1, 13, 0), u"12", At(2026, 3, 1, 12, 0), true},
        {u"mm", At(2026, 3, 1, 9, 10), u"7", At(2026, 3, 1, 9, 7), true},
        {u"mm", At(2026, 3, 1, 9, 10), u"5", At(2026, 3, 1, 9, 5), false},
        {u"dd", At(2026, 3, 9), u"0", At(2026, 3, 9), false}, // no day 0 yet
        {u"dd", At(2026, 3, 9), u"00", At(2026, 3, 1), true},
        {u"MM", At(2026, 3, 31), u"4", At(2026, 4, 30), true},
        {u"yyyy", At(2026, 3, 1), u"203", At(2026, 3, 1), false},
        {u"yyyy", At(2026, 3, 1), u"2031", At(2031, 3, 1), true},
        {u"yy", At(2026, 3, 1), u"31", At(2031, 3, 1), true},
    };
    for (const Case& c : cases) {
        // The pending digits and the last result are carried from one character to the next, so
        // each character acts on the time the one before it left.
        std::u16string typed;
        Typed result{c.from};
        for (const char16_t* character = c.typed; *character != 0; ++character)
            ASSERT_TRUE(Type(Only(c.field), result.time, typed, *character, kEnglish, result)) << Narrow(c.field);
        EXPECT_EQ(Date(result.time), Date(c.to)) << Narrow(c.field) << " " << Narrow(c.typed);
        EXPECT_EQ(result.complete, c.complete) << Narrow(c.field) << " " << Narrow(c.typed);
        // A complete field leaves no pending digits, so the next digit typed starts a new number
        // instead of adding to the old one.
        EXPECT_EQ(typed.empty(), c.complete);
    }

    std::u16string typed;
    Typed result;
    // One letter is enough for the half of the day, and its case does not matter: p matches PM and
    // moves 9 to 21.
    ASSERT_TRUE(Type(Only(u"tt"), At(2026, 3, 1, 9, 0), typed, u'p', kEnglish, result));
    EXPECT_EQ(result.time.wHour, 21);
    EXPECT_TRUE(result.complete);
    EXPECT_FALSE(Type(Only(u"tt"), At(2026, 3, 1, 9, 0), typed, u'x', kEnglish, result));
    EXPECT_FALSE(Type(Only(u"tt"), At(2026, 3, 1, 9, 0), typed, u'1', kEnglish, result));
    EXPECT_FALSE(Type(Only(u"mm"), At(2026, 3, 1, 9, 0), typed, u'x', kEnglish, result));
    EXPECT_FALSE(Type(Only(u"dddd"), At(2026, 3, 1, 9, 0), typed, u'1', kEnglish, result));
}

} // namespace
