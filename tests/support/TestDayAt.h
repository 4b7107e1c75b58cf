// A time of day on the one calendar day the picker tests use, 1 March 2026.
#pragma once

#include "platform/win32/Clock.h"

inline SYSTEMTIME TestDayAt(int hour, int minute, int second = 0)
{
    SYSTEMTIME time{};
    time.wYear = 2026;
    time.wMonth = 3;
    time.wDay = 1;
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}
