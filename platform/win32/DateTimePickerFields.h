// The date-time picker's format as a row of fields, and what the user does to one field:
// step it, send it to an end, type into it. Pure functions of a SYSTEMTIME, which they keep
// valid: a real calendar date from 1752-09-14 to 9999-12-31, the day of the week filled in.
// Not for use outside platform/win32.
//
//   auto fields = DateTimePickerFields::Parse(u"HH':'mm tt"); // hours, ":", minutes, " ", AM/PM
//   time = DateTimePickerFields::Step(fields[0], time, +1);   // one hour later, the day kept
#pragma once

#include "platform/win32/Clock.h"

#include <string>
#include <vector>

namespace DateTimePickerFields {

enum class Kind {
    kLiteral,   // text between the fields, shown as it is
    kDay,       // d, dd
    kDayName,   // ddd, dddd: shown only
    kMonth,     // M, MM
    kMonthName, // MMM, MMMM
    kYear,      // y (one digit), yy (two), yyy and longer (all)
    kHour12,    // h, hh
    kHour24,    // H, HH
    kMinute,    // m, mm
    kSecond,    // s, ss
    kAmPm,      // t (the designator's first letter), tt
};

struct Field {
    Kind kind = Kind::kLiteral;
    int letters = 0;        // how many letters the format gave it: 2 for "hh"
    std::u16string literal; // kLiteral only
};

// The AM and PM designators of the user's locale.
struct Designators {
    std::u16string am;
    std::u16string pm;
};

// Letters d, M, y, h, H, m, s, t make fields; text in single quotes ('' is a quote) and any
// other character are literal.
std::vector<Field> Parse(const std::u16string& format);

bool Editable(const Field& field);
std::u16string FieldText(const Field& field, const SYSTEMTIME& time, const Designators& designators);

bool IsValid(const SYSTEMTIME& time);
// Fills wDayOfWeek of a valid time.
SYSTEMTIME WithDayOfWeek(SYSTEMTIME time);

// One step up (+1) or down (-1), wrapping inside the field without touching the others; a day
// past the end of a new month becomes its last day. The year stops at its ends.
SYSTEMTIME Step(const Field& field, SYSTEMTIME time, int delta);
// The field's first (Home) or last (End) value.
SYSTEMTIME ToEnd(const Field& field, SYSTEMTIME time, bool last);

// A character typed into the field, after the digits `typed` already holds. Digits gather
// until the field can take no more, then the field is complete; a value that can only be the
// start of a longer one is shown at once when it is a value of its own. The designators'
// first letters choose AM or PM. Answers false for a character the field does not take.
struct Typed {
    SYSTEMTIME time;
    bool complete = false; // the next field takes what follows
};
bool Type(const Field& field, const SYSTEMTIME& time, std::u16string& typed, char16_t character,
          const Designators& designators, Typed& result);

} // namespace DateTimePickerFields
