// The one clock of the process. Real by default (system clock and time zone); virtual when the
// host or a test sets it, so that long schedules run in moments. Every time function of the
// platform reads it.
#pragma once

#include "platform/win32/WinTypes.h"

struct SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
};
using LPSYSTEMTIME = SYSTEMTIME*;

// 100-nanosecond intervals since 1601-01-01.
struct FILETIME {
    DWORD dwLowDateTime;
    DWORD dwHighDateTime;
};
using LPFILETIME = FILETIME*;

void GetLocalTime(LPSYSTEMTIME time);
void GetSystemTime(LPSYSTEMTIME time);
void GetSystemTimeAsFileTime(LPFILETIME time);
BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime);
BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime);
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);
// In virtual mode every reading advances the clock by 1 ms, so that a loop waiting on the tick
// count ends.
DWORD GetTickCount();
ULONGLONG GetTickCount64();
void Sleep(DWORD milliseconds);

namespace PlatformClock {

// Microseconds since 1970-01-01 00:00 UTC.
using Microseconds = LONGLONG;

// Switches to the virtual clock at the given UTC time and offset (local time minus UTC, in
// seconds: +3600 for one hour east of Greenwich).
void UseVirtual(Microseconds utcNow, LONG localMinusUtcSeconds);
void UseReal();
bool IsVirtual();

// Virtual mode only; the real clock follows the system's clock and time zone.
void Advance(Microseconds step);
void SetUtc(Microseconds utcNow);
// The loop's step to its next item: in virtual mode moves the clock on to `utc` unless it is
// there or later already, counting as one reading; answers false in real mode, changing nothing.
bool AdvanceVirtualTo(Microseconds utc);
void SetOffset(LONG localMinusUtcSeconds);
// Moves the system clock by `step`, as a user sets the computer's clock: GetLocalTime,
// GetSystemTime and GetSystemTimeAsFileTime read the moved clock from then on. The loop's time
// (NowUtc), the tick count, the performance counter and the window timers go on unmoved, as
// they do on the real system. UseVirtual starts with the clocks together.
void MoveSystemClock(Microseconds step);
// The offset becomes `localMinusUtcSeconds` once `readings` more clock readings have been made,
// so a test can change it between two readings of one caller. Every function here that reads
// the time counts as a reading.
void ScheduleOffsetChange(int readings, LONG localMinusUtcSeconds);

// The loop's time: every timer and queued item is due on it.
Microseconds NowUtc();
// The system clock: the loop's time and every move of MoveSystemClock since UseVirtual.
Microseconds SystemUtc();
LONG CurrentOffset();

// Microseconds for a calendar time (no range checks beyond the calendar's), and back.
Microseconds FromCalendar(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

} // namespace PlatformClock
