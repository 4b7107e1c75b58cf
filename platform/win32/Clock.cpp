#include "platform/win32/Clock.h"

#include <chrono>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

struct ClockState {
    std::mutex lock;
    bool isVirtual = false;
    PlatformClock::Microseconds utc = 0;
    LONG offset = 0;
    int readingsUntilChange = -1;
    LONG pendingOffset = 0;
};

ClockState& State()
{
    static auto* state = new ClockState; // read by static destructors of other libraries too
    return *state;
}

constexpr LONGLONG kMicrosecondsPerDay = 86400LL * 1000000;
constexpr LONGLONG kFileTimeEpochOffset = 116444736000000000LL; // 1601-01-01 to 1970-01-01 in 100 ns

// Days since 1970-01-01 of a Gregorian date, and back (proleptic, any year).
LONGLONG DaysFromCivil(LONGLONG y, unsigned m, unsigned d)
{
    y -= m <= 2;
    const LONGLONG era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<LONGLONG>(doe) - 719468;
}

void CivilFromDays(LONGLONG z, int& year, unsigned& month, unsigned& day)
{
    z += 719468;
    const LONGLONG era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = doy - (153 * mp + 2) / 5 + 1;
    month = mp < 10 ? mp + 3 : mp - 9;
    year = static_cast<int>(static_cast<LONGLONG>(yoe) + era * 400 + (month <= 2));
}

LONG RealOffset(PlatformClock::Microseconds utc)
{
    std::time_t seconds = static_cast<std::time_t>(utc / 1000000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return static_cast<LONG>(local.tm_gmtoff);
}

PlatformClock::Microseconds RealUtc()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// One reading of the clock: the UTC time and the offset in force for it.
void Read(PlatformClock::Microseconds& utc, LONG& offset)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.readingsUntilChange >= 0 && state.readingsUntilChange-- == 0) {
        state.offset = state.pendingOffset;
        state.readingsUntilChange = -1;
    }
    if (state.isVirtual) {
        utc = state.utc;
        offset = state.offset;
    } else {
        utc = RealUtc();
        offset = RealOffset(utc);
    }
}

void ToSystemTime(PlatformClock::Microseconds micros, SYSTEMTIME& out)
{
    LONGLONG days = micros >= 0 ? micros / kMicrosecondsPerDay : -((-micros - 1) / kMicrosecondsPerDay) - 1;
    LONGLONG rest = micros - days * kMicrosecondsPerDay;
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    out.wYear = static_cast<WORD>(year);
    out.wMonth = static_cast<WORD>(month);
    out.wDay = static_cast<WORD>(day);
    out.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    out.wHour = static_cast<WORD>(rest / 3600000000LL);
    out.wMinute = static_cast<WORD>(rest / 60000000LL % 60);
    out.wSecond = static_cast<WORD>(rest / 1000000 % 60);
    out.wMilliseconds = static_cast<WORD>(rest / 1000 % 1000);
}

} // namespace

void GetLocalTime(LPSYSTEMTIME time)
{
    PlatformClock::Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    ToSystemTime(utc + static_cast<LONGLONG>(offset) * 1000000, *time);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    PlatformClock::Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    ToSystemTime(utc, *time);
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    PlatformClock::Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    ULONGLONG ticks = static_cast<ULONGLONG>(utc * 10 + kFileTimeEpochOffset);
    time->dwLowDateTime = static_cast<DWORD>(ticks);
    time->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* systemTime, LPFILETIME fileTime)
{
    const SYSTEMTIME& t = *systemTime;
    if (t.wYear < 1601 || t.wYear > 30827 || t.wMonth < 1 || t.wMonth > 12 || t.wDay < 1 || t.wDay > 31 ||
        t.wHour > 23 || t.wMinute > 59 || t.wSecond > 59 || t.wMilliseconds > 999)
        return FALSE;
    LONGLONG days = DaysFromCivil(t.wYear, t.wMonth, t.wDay);
    int year = 0;
    unsigned month = 0, day = 0;
    CivilFromDays(days, year, month, day);
    if (day != t.wDay) // 31 April and the like
        return FALSE;
    LONGLONG micros = days * kMicrosecondsPerDay + t.wHour * 3600000000LL + t.wMinute * 60000000LL +
                      t.wSecond * 1000000LL + t.wMilliseconds * 1000LL;
    ULONGLONG ticks = static_cast<ULONGLONG>(micros * 10 + kFileTimeEpochOffset);
    fileTime->dwLowDateTime = static_cast<DWORD>(ticks);
    fileTime->dwHighDateTime = static_cast<DWORD>(ticks >> 32);
    return TRUE;
}

BOOL FileTimeToSystemTime(const FILETIME* fileTime, LPSYSTEMTIME systemTime)
{
    ULONGLONG ticks = (static_cast<ULONGLONG>(fileTime->dwHighDateTime) << 32) | fileTime->dwLowDateTime;
    if (ticks >= 0x8000000000000000ULL)
        return FALSE;
    ToSystemTime(static_cast<LONGLONG>(ticks) / 10 - kFileTimeEpochOffset / 10, *systemTime);
    return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency)
{
    frequency->QuadPart = 10000000; // 100 ns units
    return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual) {
        count->QuadPart = state.utc * 10;
    } else {
        using namespace std::chrono;
        count->QuadPart = duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
    }
    return TRUE;
}

ULONGLONG GetTickCount64()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual) {
        state.utc += 1000;
        return static_cast<ULONGLONG>(state.utc / 1000);
    }
    using namespace std::chrono;
    return static_cast<ULONGLONG>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

DWORD GetTickCount() { return static_cast<DWORD>(GetTickCount64()); }

void Sleep(DWORD milliseconds)
{
    if (PlatformClock::IsVirtual())
        PlatformClock::Advance(static_cast<LONGLONG>(milliseconds) * 1000);
    else
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
}

namespace PlatformClock {

void UseVirtual(Microseconds utcNow, LONG localMinusUtcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.isVirtual = true;
    state.utc = utcNow;
    state.offset = localMinusUtcSeconds;
    state.readingsUntilChange = -1;
}

void UseReal()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.isVirtual = false;
    state.offset = 0;
    state.readingsUntilChange = -1;
}

bool IsVirtual()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    return state.isVirtual;
}

void Advance(Microseconds step)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual && step > 0)
        state.utc += step;
}

void SetUtc(Microseconds utcNow)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual)
        state.utc = utcNow;
}

void SetOffset(LONG localMinusUtcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.offset = localMinusUtcSeconds;
    state.readingsUntilChange = -1;
}

void ScheduleOffsetChange(int readings, LONG localMinusUtcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.readingsUntilChange = readings;
    state.pendingOffset = localMinusUtcSeconds;
}

Microseconds NowUtc()
{
    Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    return utc;
}

LONG CurrentOffset()
{
    Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    return offset;
}

Microseconds FromCalendar(int year, int month, int day, int hour, int minute, int second)
{
    return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * kMicrosecondsPerDay +
           hour * 3600000000LL + minute * 60000000LL + second * 1000000LL;
}

} // namespace PlatformClock
