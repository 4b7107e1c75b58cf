/*
 * Stores its arguments as given; unit and status are not checked against their enumerations.
 */
#include "controls/TimeUnitsValue.h"

TimeUnitsValue::TimeUnitsValue(double seconds, std::int32_t unit, std::int32_t status, const VYR::String& text)
    : mSeconds(seconds), mUnit(unit), mStatus(status), mText(text)
{
}
