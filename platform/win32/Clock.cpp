#include "platform/win32/Clock.h"

#include "platform/win32/SpinLock.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <mutex>
#include <thread>

namespace {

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

// The calendar date of a day, kept with it, and the fields of the minute converted last: the
// virtual clock mostly moves within a minute, and then only the seconds are worked out anew.
struct DayDate {
    LONGLONG days = 0;
    int year = 1970;
    unsigned month = 1;
    unsigned day = 1;
    bool minuteKept = false;
    PlatformClock::Microseconds minuteStart = 0; // the first microsecond of the minute kept
    SYSTEMTIME minuteFields{};                   // its fields, seconds and milliseconds 0

    void Set(LONGLONG newDays)
    {
        if (newDays != days) {
            days = newDays;
            CivilFromDays(days, year, month, day);
        }
    }
};

constexpr LONGLONG kMicrosecondsPerMinute = 60LL * 1000000;

// The calendar fields of a time; `date` follows its day and minute.
void ToSystemTime(PlatformClock::Microseconds micros, SYSTEMTIME& out, DayDate& date)
{
    // Unsigned, so that no distance of two times overflows.
    const ULONGLONG within = static_cast<ULONGLONG>(micros) - static_cast<ULONGLONG>(date.minuteStart);
    if (date.minuteKept && within < static_cast<ULONGLONG>(kMicrosecondsPerMinute)) {
        out = date.minuteFields;
        out.wSecond = static_cast<WORD>(within / 1000000);
        out.wMilliseconds = static_cast<WORD>(within / 1000 % 1000);
        return;
    }
    LONGLONG days = micros >= 0 ? micros / kMicrosecondsPerDay : -((-micros - 1) / kMicrosecondsPerDay) - 1;
    LONGLONG rest = micros - days * kMicrosecondsPerDay;
    date.Set(days);
    out.wYear = static_cast<WORD>(date.year);
    out.wMonth = static_cast<WORD>(date.month);
    out.wDay = static_cast<WORD>(date.day);
    out.wDayOfWeek = static_cast<WORD>(((days % 7) + 7 + 4) % 7); // 1970-01-01 was a Thursday
    out.wHour = static_cast<WORD>(rest / 3600000000LL);
    out.wMinute = static_cast<WORD>(rest / 60000000LL % 60);
    out.wSecond = static_cast<WORD>(rest / 1000000 % 60);
    out.wMilliseconds = static_cast<WORD>(rest / 1000 % 1000);
    date.minuteKept = true;
    date.minuteStart = micros - rest % kMicrosecondsPerMinute;
    date.minuteFields = out;
    date.minuteFields.wSecond = 0;
    date.minuteFields.wMilliseconds = 0;
}

void ToSystemTime(PlatformClock::Microseconds micros, SYSTEMTIME& out)
{
    DayDate date;
    ToSystemTime(micros, out, date);
}

// A SYSTEMTIME in two words, so that it can be read while it is being changed.
struct PackedTime {
    std::atomic<std::uint64_t> words[2];

    void Store(const SYSTEMTIME& time)
    {
        static_assert(sizeof(SYSTEMTIME) == sizeof(std::uint64_t) * 2);
        std::uint64_t parts[2];
        std::memcpy(parts, &time, sizeof parts);
        words[0].store(parts[0], std::memory_order_relaxed);
        words[1].store(parts[1], std::memory_order_relaxed);
    }
    // Into `time` word by word: a reader that goes on with the fields finds them stored.
    void LoadInto(SYSTEMTIME& time) const
    {
        const std::uint64_t low = words[0].load(std::memory_order_relaxed);
        const std::uint64_t high = words[1].load(std::memory_order_relaxed);
        auto* bytes = reinterpret_cast<unsigned char*>(&time);
        std::memcpy(bytes, &low, sizeof low);
        std::memcpy(bytes + sizeof low, &high, sizeof high);
    }
};

// Read many times a second (a tick of a schedule reads the time a dozen times): readings
// take no lock. Whoever changes the clock holds the lock and makes the version odd while the
// values change; a reading that finds the version odd or changed reads again. A reading that
// an offset change waits for counts under the lock. The virtual clock's local and UTC times
// are converted once whenever it changes rather than at every reading.
struct ClockState {
    SpinLock lock;
    std::atomic<std::uint64_t> version{0};
    std::atomic<bool> isVirtual{false};
    std::atomic<PlatformClock::Microseconds> utc{0};
    std::atomic<LONG> offset{0};
    // How far the user has moved the system clock from the loop's time (virtual clock).
    std::atomic<PlatformClock::Microseconds> systemShift{0};
    std::atomic<int> readingsUntilChange{-1};
    PackedTime localTime{};  // of the virtual clock
    PackedTime systemTime{}; // of the virtual clock
    LONG pendingOffset = 0;  // under the lock, as are the two below
    DayDate localDate;
    DayDate systemDate;
};

// Constant-initialised and never torn down: static constructors and destructors of other
// libraries read the clock too.
constinit ClockState gState;

ClockState& State()
{
    return gState;
}

struct Values {
    PlatformClock::Microseconds utc;
    LONG offset;
    PlatformClock::Microseconds systemShift;
    bool isVirtual;
};

// Which converted time of the virtual clock a reading takes along; kUtc takes the UTC time
// alone, as the counter needs no more.
enum class Take { kNone, kLocal, kSystem, kUtc };

// With kLocal or kSystem, the virtual clock's time goes to `time`, and of the values only
// whether the clock is virtual: the real clock's are read afresh. False when the clock was
// being changed, or changed during the attempt.
template <Take take>
[[gnu::always_inline]] inline bool TryLoad(const ClockState& state, Values& values, SYSTEMTIME* time)
{
    const std::uint64_t before = state.version.load(std::memory_order_acquire);
    if ((before & 1) != 0)
        return false;
    values = Values{0, 0, 0, state.isVirtual.load(std::memory_order_relaxed)};
    if constexpr (take == Take::kNone || take == Take::kUtc)
        values.utc = state.utc.load(std::memory_order_relaxed);
    if constexpr (take == Take::kNone) {
        values.offset = state.offset.load(std::memory_order_relaxed);
        values.systemShift = state.systemShift.load(std::memory_order_relaxed);
    }
    if constexpr (take == Take::kLocal)
        state.localTime.LoadInto(*time);
    if constexpr (take == Take::kSystem)
        state.systemTime.LoadInto(*time);
    std::atomic_thread_fence(std::memory_order_acquire);
    return state.version.load(std::memory_order_relaxed) == before;
}

// Inlined into every reading: a tick of a schedule reads the clock eight times.
template <Take take> [[gnu::always_inline]] inline Values Load(const ClockState& state, SYSTEMTIME* time = nullptr)
{
    for (;;) {
        Values values;
        if (TryLoad<take>(state, values, time))
            return values;
        std::this_thread::yield();
    }
}

// Locked. Runs `change` on the values with the version odd.
template <class Change> void Update(ClockState& state, Change&& change)
{
    const std::uint64_t version = state.version.load(std::memory_order_relaxed);
    state.version.store(version + 1, std::memory_order_relaxed);
    std::atomic_thread_fence(std::memory_order_release);
    change();
    if (state.isVirtual.load(std::memory_order_relaxed)) {
        const PlatformClock::Microseconds utc =
            state.utc.load(std::memory_order_relaxed) + state.systemShift.load(std::memory_order_relaxed);
        SYSTEMTIME time{};
        ToSystemTime(utc + static_cast<LONGLONG>(state.offset.load(std::memory_order_relaxed)) * 1000000, time,
                     state.localDate);
        state.localTime.Store(time);
        ToSystemTime(utc, time, state.systemDate);
        state.systemTime.Store(time);
    }
    state.version.store(version + 2, std::memory_order_release);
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

// Locked. Counts a reading toward a waiting offset change, making the change when it is due.
void CountReading(ClockState& state)
{
    const int readings = state.readingsUntilChange.load(std::memory_order_relaxed);
    if (readings > 0) {
        state.readingsUntilChange.store(readings - 1, std::memory_order_relaxed);
    } else if (readings == 0) {
        Update(state, [&state] {
            state.offset.store(state.pendingOffset, std::memory_order_relaxed);
            state.readingsUntilChange.store(-1, std::memory_order_relaxed);
        });
    }
}

// A reading while an offset change waits for it: counted under the lock.
template <Take take> [[gnu::noinline]] Values CountedLoad(ClockState& state, SYSTEMTIME* time)
{
    std::lock_guard guard(state.lock);
    CountReading(state);
    return Load<take>(state, time);
}

[[gnu::noinline]] Values RealValues()
{
    const PlatformClock::Microseconds utc = RealUtc();
    return {utc, RealOffset(utc), 0, false};
}

// One reading of the clock: the UTC time and the offset in force for it, and the virtual
// clock's local or UTC time when asked. The virtual clock's reading is inlined.
template <Take take> [[gnu::always_inline]] inline Values Read(SYSTEMTIME* time = nullptr)
{
    ClockState& state = State();
    const Values values = state.readingsUntilChange.load(std::memory_order_acquire) >= 0
                              ? CountedLoad<take>(state, time)
                              : Load<take>(state, time);
    return values.isVirtual ? values : RealValues();
}

// A reading of the virtual clock's local or UTC time into `time`; false for the real clock,
// whose time the caller converts itself.
template <Take take> [[gnu::always_inline]] inline bool ReadVirtualTime(SYSTEMTIME* time)
{
    ClockState& state = State();
    return state.readingsUntilChange.load(std::memory_order_acquire) >= 0 ? CountedLoad<take>(state, time).isVirtual
                                                                          : Load<take>(state, time).isVirtual;
}

void Read(PlatformClock::Microseconds& utc, LONG& offset)
{
    const Values values = Read<Take::kNone>();
    utc = values.utc;
    offset = values.offset;
}

// The real clock's readings, apart from the virtual clock's, which then need no stack frame.
[[gnu::noinline]] void RealLocalTime(LPSYSTEMTIME time)
{
    const Values values = RealValues();
    ToSystemTime(values.utc + static_cast<LONGLONG>(values.offset) * 1000000, *time);
}

[[gnu::noinline]] void RealSystemTime(LPSYSTEMTIME time)
{
    ToSystemTime(RealValues().utc, *time);
}

// A reading of the virtual clock at rest with no offset change waiting, the reading nearly
// every call makes: true when it took the clock's time. Only this is inlined into the reading
// functions, so that they need no stack frame; they leave every other case to a reading in
// full, which starts again and reads the clock as if this one had not been.
template <Take take> [[gnu::always_inline]] inline bool ReadVirtualAtRest(Values& values, SYSTEMTIME* time = nullptr)
{
    const ClockState& state = State();
    return state.readingsUntilChange.load(std::memory_order_acquire) < 0 && TryLoad<take>(state, values, time) &&
           values.isVirtual;
}

template <Take take> [[gnu::noinline]] void ReadInFull(SYSTEMTIME* time)
{
    if (ReadVirtualTime<take>(time))
        return;
    if constexpr (take == Take::kLocal)
        RealLocalTime(time);
    else
        RealSystemTime(time);
}

[[gnu::noinline]] LONGLONG CounterInFull()
{
    const Values values = Load<Take::kUtc>(State());
    if (values.isVirtual)
        return values.utc * 10;
    using namespace std::chrono;
    return duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count() / 100;
}

} // namespace

void GetLocalTime(LPSYSTEMTIME time)
{
    Values values;
    if (!ReadVirtualAtRest<Take::kLocal>(values, time))
        ReadInFull<Take::kLocal>(time);
}

void GetSystemTime(LPSYSTEMTIME time)
{
    Values values;
    if (!ReadVirtualAtRest<Take::kSystem>(values, time))
        ReadInFull<Take::kSystem>(time);
}

void GetSystemTimeAsFileTime(LPFILETIME time)
{
    const PlatformClock::Microseconds utc = PlatformClock::SystemUtc();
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
    // No reading that an offset change counts: the virtual clock at rest is read inline, every
    // other case in full.
    Values values;
    const bool atRest = TryLoad<Take::kUtc>(State(), values, nullptr) && values.isVirtual;
    count->QuadPart = atRest ? values.utc * 10 : CounterInFull();
    return TRUE;
}

ULONGLONG GetTickCount64()
{
    ClockState& state = State();
    if (Load<Take::kNone>(state).isVirtual) {
        std::lock_guard guard(state.lock);
        if (state.isVirtual.load(std::memory_order_relaxed)) {
            PlatformClock::Microseconds utc = 0;
            Update(state, [&state, &utc] {
                utc = state.utc.load(std::memory_order_relaxed) + 1000;
                state.utc.store(utc, std::memory_order_relaxed);
            });
            return static_cast<ULONGLONG>(utc / 1000);
        }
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
    Update(state, [&] {
        state.isVirtual.store(true, std::memory_order_relaxed);
        state.utc.store(utcNow, std::memory_order_relaxed);
        state.offset.store(localMinusUtcSeconds, std::memory_order_relaxed);
        state.systemShift.store(0, std::memory_order_relaxed);
        state.readingsUntilChange.store(-1, std::memory_order_relaxed);
    });
}

void UseReal()
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    Update(state, [&] {
        state.isVirtual.store(false, std::memory_order_relaxed);
        state.offset.store(0, std::memory_order_relaxed);
        state.systemShift.store(0, std::memory_order_relaxed);
        state.readingsUntilChange.store(-1, std::memory_order_relaxed);
    });
}

bool IsVirtual()
{
    return Load<Take::kNone>(State()).isVirtual;
}

void Advance(Microseconds step)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual.load(std::memory_order_relaxed) && step > 0)
        Update(state,
               [&] { state.utc.store(state.utc.load(std::memory_order_relaxed) + step, std::memory_order_relaxed); });
}

void SetUtc(Microseconds utcNow)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual.load(std::memory_order_relaxed))
        Update(state, [&] { state.utc.store(utcNow, std::memory_order_relaxed); });
}

bool AdvanceVirtualTo(Microseconds utc)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (!state.isVirtual.load(std::memory_order_relaxed))
        return false;
    if (state.readingsUntilChange.load(std::memory_order_relaxed) >= 0)
        CountReading(state);
    if (state.utc.load(std::memory_order_relaxed) < utc)
        Update(state, [&] { state.utc.store(utc, std::memory_order_relaxed); });
    return true;
}

void MoveSystemClock(Microseconds step)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    if (state.isVirtual.load(std::memory_order_relaxed))
        Update(state, [&] {
            state.systemShift.store(state.systemShift.load(std::memory_order_relaxed) + step,
                                    std::memory_order_relaxed);
        });
}

void SetOffset(LONG localMinusUtcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    Update(state, [&] {
        state.offset.store(localMinusUtcSeconds, std::memory_order_relaxed);
        state.readingsUntilChange.store(-1, std::memory_order_relaxed);
    });
}

void ScheduleOffsetChange(int readings, LONG localMinusUtcSeconds)
{
    ClockState& state = State();
    std::lock_guard guard(state.lock);
    state.pendingOffset = localMinusUtcSeconds;
    state.readingsUntilChange.store(readings, std::memory_order_release);
}

Microseconds NowUtc()
{
    Microseconds utc = 0;
    LONG offset = 0;
    Read(utc, offset);
    return utc;
}

Microseconds SystemUtc()
{
    const Values values = Read<Take::kNone>();
    return values.utc + values.systemShift;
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
