// Time values for the date and time pickers.
#pragma once

#include "base/LocalTime.h"
#include "platform/win32/Clock.h"

// The local date and time of `time`, to the nearest whole second; a time that rounds up to the
// next second carries into the minute, the hour and the day. Milliseconds and the day of the
// week are 0. Answers false, with `out` zero-filled, for a time that is not a number or lies
// outside the years 1601 to 30827.
bool SecondsToSystemTime(const VYR::LocalTime& time, SYSTEMTIME& out);
