// A duration as the user set it: its value, the unit it was typed in, whether the typed text
// was valid and, when it was not, that text, so that it can be shown again as typed.
#pragma once

#include "base/String.h"

#include <cstdint>

// The units a duration is typed and shown in.
enum TimeUnitType : std::int32_t {
    kTimeUnitMicroseconds = 0,
    kTimeUnitMilliseconds = 1,
    kTimeUnitSeconds = 2,
    kTimeUnitMinutes = 3,
    kTimeUnitHours = 4,
    kTimeUnitClockMinSec = 5,     // m:ss
    kTimeUnitClockHourMinSec = 6, // h:mm:ss
};

enum TimeValueStatus : std::int32_t {
    kTimeValueValid = 0,
    kTimeValueNoText = 1,
    kTimeValueBadText = 2,   // a character that is not allowed, or no pattern matches
    kTimeValueWrongUnit = 3, // the text does not suit the selected unit
    kTimeValueBelowMinimum = 4,
    kTimeValueAboveMaximum = 5,
};

// What a check of a typed time found: ok, or why not.
struct TimeValidationResult {
    bool ok = true;
    std::int32_t status = kTimeValueValid; // a TimeValueStatus
};

struct TimeUnitsValue {
    TimeUnitsValue() = default;
    TimeUnitsValue(double seconds, std::int32_t unit, std::int32_t status = kTimeValueValid,
                   const VYR::String& text = VYR::String());

    double mSeconds = 0.0;
    std::int32_t mUnit = kTimeUnitSeconds;  // a TimeUnitType; stored forms may hold others
    std::int32_t mStatus = kTimeValueValid; // a TimeValueStatus
    VYR::String mText;                      // the text as typed; shown again while the status is not valid
};
