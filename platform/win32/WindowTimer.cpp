#include "platform/win32/WindowTimer.h"

#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SpinLock.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>
#include <vector>

using PlatformClock::Microseconds;

namespace {

// (window handle value, id); window 0 for the timers of no window.
using Key = std::pair<ULONG_PTR, UINT_PTR>;

struct Timer {
    std::uint64_t serial = 0; // tells a replaced timer from its successor
    TIMERPROC procedure = nullptr;
    Microseconds period = 0;
    Microseconds due = 0;
    EventQueue::ItemId item = 0; // 0 while the timer is being delivered
};

using Table = std::map<Key, Timer>;
using Keys = std::map<std::uint64_t, Table::iterator>;

// A running schedule kills its timer and sets it again after every recording: the nodes of a
// killed timer are kept for the next one rather than freed and made again.
constexpr std::size_t kKeptNodes = 4;

struct Timers {
    SpinLock lock;
    Table table;
    // Each timer's entry by its serial: a queue item names its timer by the serial alone, which
    // the queue keeps without an allocation of its own. An entry leaves both maps together.
    Keys keys;
    std::uint64_t nextSerial = 1;
    UINT_PTR nextWindowlessId = 1;
    std::vector<Table::node_type> freeTimers;
    std::vector<Keys::node_type> freeKeys;
};

Timers& TheTimers()
{
    static auto* timers = new Timers;
    return *timers;
}

void Fire(std::uint64_t serial);

// Locked.
void Schedule(Timer& timer)
{
    const std::uint64_t serial = timer.serial;
    timer.item = EventQueue::ScheduleAt(timer.due, [serial] { Fire(serial); });
}

// Locked. The timer of that serial, or none once it was killed or replaced.
Table::iterator FindTimer(Timers& timers, std::uint64_t serial)
{
    auto named = timers.keys.find(serial);
    return named != timers.keys.end() ? named->second : timers.table.end();
}

// The due time after `due` on the timer's grid that is not in the past: periods missed while a
// handler ran (or while nobody ran the queue) are skipped.
Microseconds NextDue(Microseconds due, Microseconds period, Microseconds now)
{
    Microseconds next = due + period;
    if (next < now)
        next += (now - next + period - 1) / period * period;
    return next;
}

// The tick count without the step a GetTickCount call takes on the virtual clock.
DWORD TickCountNow()
{
    LARGE_INTEGER counter{};
    QueryPerformanceCounter(&counter);
    return static_cast<DWORD>(counter.QuadPart / 10000);
}

void Deliver(HWND window, UINT_PTR id, TIMERPROC procedure)
{
    if (procedure == nullptr) {
        SendMessageW(window, WM_TIMER, id, 0);
        return;
    }
    if (window == nullptr) {
        procedure(nullptr, WM_TIMER, id, TickCountNow());
        return;
    }
    // Counts as handling a message of the window, so destroying it meanwhile waits.
    WindowInternals::DispatchScope scope(window);
    if (scope.Valid())
        procedure(window, WM_TIMER, id, TickCountNow());
}

void Fire(std::uint64_t serial)
{
    Timers& timers = TheTimers();
    TIMERPROC procedure = nullptr;
    Key key;
    {
        std::lock_guard guard(timers.lock);
        auto found = FindTimer(timers, serial);
        if (found == timers.table.end())
            return;
        found->second.item = 0;
        procedure = found->second.procedure;
        key = found->first;
    }
    Deliver(reinterpret_cast<HWND>(key.first), key.second, procedure);
    // The handler may have killed or replaced the timer.
    std::lock_guard guard(timers.lock);
    auto found = FindTimer(timers, serial);
    if (found == timers.table.end())
        return;
    Timer& timer = found->second;
    timer.due = NextDue(timer.due, timer.period, PlatformClock::NowUtc());
    // The item that runs this goes back into the queue with its work, rather than a new one.
    timer.item = EventQueue::RunAgainAt(timer.due);
    if (timer.item == 0)
        Schedule(timer);
}

// Locked. Cancels the timer's queue item; answers whether there was such a timer.
bool Remove(Timers& timers, const Key& key)
{
    auto found = timers.table.find(key);
    if (found == timers.table.end())
        return false;
    if (found->second.item != 0)
        EventQueue::Cancel(found->second.item);
    Keys::node_type name = timers.keys.extract(found->second.serial);
    Table::node_type timer = timers.table.extract(found);
    if (!name.empty() && timers.freeKeys.size() < kKeptNodes)
        timers.freeKeys.push_back(std::move(name));
    if (timers.freeTimers.size() < kKeptNodes)
        timers.freeTimers.push_back(std::move(timer));
    return true;
}

// Locked. The entry of a new timer, in a kept node when there is one.
Table::iterator AddTimer(Timers& timers, const Key& key)
{
    if (timers.freeTimers.empty())
        return timers.table.try_emplace(key).first;
    Table::node_type node = std::move(timers.freeTimers.back());
    timers.freeTimers.pop_back();
    node.key() = key;
    node.mapped() = Timer{};
    return timers.table.insert(std::move(node)).position;
}

// Locked. Names the timer's entry by `serial`, in a kept node when there is one.
void AddKey(Timers& timers, std::uint64_t serial, Table::iterator timer)
{
    if (timers.freeKeys.empty()) {
        timers.keys.emplace(serial, timer);
        return;
    }
    Keys::node_type node = std::move(timers.freeKeys.back());
    timers.freeKeys.pop_back();
    node.key() = serial;
    node.mapped() = timer;
    timers.keys.insert(std::move(node));
}

} // namespace

UINT_PTR SetTimer(HWND window, UINT_PTR id, UINT elapseMs, TIMERPROC procedure)
{
    if (window != nullptr && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (window == nullptr && procedure == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER); // nobody to deliver to
        return 0;
    }
    const Microseconds period = Microseconds{std::clamp(elapseMs, USER_TIMER_MINIMUM, USER_TIMER_MAXIMUM)} * 1000;
    Timers& timers = TheTimers();
    std::lock_guard guard(timers.lock);
    const ULONG_PTR windowValue = reinterpret_cast<ULONG_PTR>(window);
    // Without a window, an id that names no timer of no window asks for a new one.
    if (window == nullptr && (id == 0 || timers.table.count({0, id}) == 0)) {
        do
            id = timers.nextWindowlessId++;
        while (id == 0 || timers.table.count({0, id}) != 0);
    }
    const Key key{windowValue, id};
    const std::uint64_t serial = timers.nextSerial++;
    auto found = timers.table.find(key);
    if (found != timers.table.end()) {
        // Set again (a running schedule restarts its timer after each recording): the entries
        // of the old timer serve the new one.
        Timer& old = found->second;
        if (old.item != 0)
            EventQueue::Cancel(old.item);
        auto entry = timers.keys.extract(old.serial);
        if (entry.empty()) {
            AddKey(timers, serial, found);
        } else {
            entry.key() = serial;
            timers.keys.insert(std::move(entry));
        }
    } else {
        found = AddTimer(timers, key);
        AddKey(timers, serial, found);
    }
    Timer& timer = found->second;
    timer = Timer{};
    timer.serial = serial;
    timer.procedure = procedure;
    timer.period = period;
    timer.due = PlatformClock::NowUtc() + period;
    Schedule(timer);
    return id != 0 ? id : 1;
}

BOOL KillTimer(HWND window, UINT_PTR id)
{
    if (window != nullptr && !IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    Timers& timers = TheTimers();
    std::lock_guard guard(timers.lock);
    if (!Remove(timers, {reinterpret_cast<ULONG_PTR>(window), id})) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    return TRUE;
}

namespace WindowInternals {

void KillTimersOf(HWND window)
{
    Timers& timers = TheTimers();
    std::lock_guard guard(timers.lock);
    const ULONG_PTR value = reinterpret_cast<ULONG_PTR>(window);
    auto first = timers.table.lower_bound({value, 0});
    std::vector<Key> keys;
    for (auto it = first; it != timers.table.end() && it->first.first == value; ++it)
        keys.push_back(it->first);
    for (const Key& key : keys)
        Remove(timers, key);
}

void KillAllTimers()
{
    Timers& timers = TheTimers();
    std::lock_guard guard(timers.lock);
    std::vector<Key> keys;
    for (const auto& [key, timer] : timers.table)
        keys.push_back(key);
    for (const Key& key : keys)
        Remove(timers, key);
}

} // namespace WindowInternals
