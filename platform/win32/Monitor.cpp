/*
 * Keeps the monitor layout of a headless desktop in memory and answers the Win32 monitor queries
 * from it. One Desktop, built on first use, owns the records in a handle table and lists their
 * handles by age; the front of that list is the primary. Code that reads or changes the layout
 * holds a single mutex meanwhile. The primary's DPI is kept in PlatformDisplay, so a change of
 * primary must hand the new one's DPI over.
 */
#include "platform/win32/Monitor.h"

#include "platform/gdi/DeviceContext.h"
#include "platform/win32/HandleTable.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

// One monitor's record. Right and bottom edges lie just outside the rectangles, as HoldsPoint
// tests them.
struct Monitor {
    RECT monitor;
    RECT work;
    int number; // the n of "\\.\DISPLAYn"
    UINT dpi;
};

// The table and the order list must name the same handles: loops over the list dereference Find's
// result without a check. The list must not become empty either, since its front is read
// unchecked.
struct Desktop {
    HandleTable<Monitor> monitors;
    std::vector<ULONG_PTR> order; // oldest first; the first is the primary monitor
    // Counts up and is not lowered by a removal: with monitors 1, 2 and 3, removing 2 and adding
    // another gives 4.
    int lastNumber = 0;

    Desktop() { Add(PlatformMonitors::kDefaultMonitor, PlatformMonitors::kDefaultWorkArea); }

    // Appends at the end, so a new monitor becomes primary only in an empty list. A zero handle
    // means nothing was stored, and it stays out of the list.
    ULONG_PTR Add(const RECT& monitor, const RECT& work, UINT dpi = PlatformMonitors::kDefaultDpi)
    {
        ULONG_PTR value = monitors.Add(std::make_unique<Monitor>(Monitor{monitor, work, ++lastNumber, dpi}));
        if (value != 0)
            order.push_back(value);
        return value;
    }
};

// Allocated once and not freed, so that a static destructor asking for a monitor still finds a
// live mutex.
std::mutex& DesktopLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Never torn down: windows may ask for monitors from static destructors.
Desktop& TheDesktop()
{
    static auto* desktop = new Desktop;
    return *desktop;
}

// The primary monitor's DPI is the system's, which the drawing layer keeps for screen contexts;
// the record of the primary holds it only until another monitor becomes primary.
void HandDpiToDisplay(const Desktop& desktop)
{
    PlatformDisplay::SetDpi(static_cast<int>(desktop.monitors.Find(desktop.order.front())->dpi));
}

bool IsPrimary(const Desktop& desktop, HMONITOR monitor)
{
    return desktop.order.front() == reinterpret_cast<ULONG_PTR>(monitor);
}

// Rectangles turned inside out count as empty too.
bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

// Edges may coincide: the default work area shares its left, top and right with the default
// monitor.
bool Contains(const RECT& outer, const RECT& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

// Computed in 64 bits because differences and products of LONG coordinates can exceed 32 bits.
// Both sides must be positive: rectangles apart in both directions, say by -10 and -10, would
// otherwise multiply to an area of 100.
LONGLONG OverlapArea(const RECT& a, const RECT& b)
{
    const LONGLONG width = LONGLONG{std::min(a.right, b.right)} - std::max(a.left, b.left);
    const LONGLONG height = LONGLONG{std::min(a.bottom, b.bottom)} - std::max(a.top, b.top);
    return width > 0 && height > 0 ? width * height : 0;
}

// Half-open, so x = 1920 belongs to a monitor starting there and not to the one ending there.
bool HoldsPoint(const RECT& rect, LONG x, LONG y)
{
    return x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
}

// Squared gap between the rectangles; 0 when they touch or overlap.
LONGLONG Distance(const RECT& a, const RECT& b)
{
    // At most one difference per axis is positive for ordinary rectangles. If a ends at x = 1920
    // and b starts at 2020 on the same rows, dx is 100, dy is 0 and the result is 10000. Comparing
    // squares ranks gaps as their roots would.
    const LONGLONG dx = std::max<LONGLONG>({0, LONGLONG{b.left} - a.right, LONGLONG{a.left} - b.right});
    const LONGLONG dy = std::max<LONGLONG>({0, LONGLONG{b.top} - a.bottom, LONGLONG{a.top} - b.bottom});
    return dx * dx + dy * dy;
}

HMONITOR AsHandle(ULONG_PTR value)
{
    return reinterpret_cast<HMONITOR>(value);
}

} // namespace

HMONITOR MonitorFromRect(LPCRECT rect, DWORD flags)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard guard(DesktopLock());
    Desktop& desktop = TheDesktop();
    ULONG_PTR best = 0;
    LONGLONG bestArea = 0;
    for (ULONG_PTR value : desktop.order) {
        const Monitor& monitor = *desktop.monitors.Find(value);
        // An empty rectangle has no area to compare, so its corner decides, and the oldest monitor
        // holding it wins.
        if (IsEmpty(*rect)) {
            if (HoldsPoint(monitor.monitor, rect->left, rect->top)) {
                best = value;
                break;
            }
            continue;
        }
        const LONGLONG area = OverlapArea(*rect, monitor.monitor);
        // The strict comparison leaves a tie with the older monitor and keeps a monitor with no
        // overlap from being chosen.
        if (area > bestArea) {
            best = value;
            bestArea = area;
        }
    }
    if (best != 0)
        return AsHandle(best);
    // Tested before the primary flag, so nearest wins if both bits are set. The -1 marks that no
    // distance is known yet, as real ones are not negative.
    if (flags & MONITOR_DEFAULTTONEAREST) {
        LONGLONG nearest = -1;
        for (ULONG_PTR value : desktop.order) {
            const LONGLONG distance = Distance(*rect, desktop.monitors.Find(value)->monitor);
            if (nearest < 0 || distance < nearest) {
                nearest = distance;
                best = value;
            }
        }
        return AsHandle(best);
    }
    if (flags & MONITOR_DEFAULTTOPRIMARY)
        return AsHandle(desktop.order.front());
    return nullptr;
}

HMONITOR MonitorFromWindow(HWND window, DWORD flags)
{
    RECT rect{};
    // Without a rectangle the answer is null whatever the flags say; the defaults apply only to a
    // window that could be measured.
    if (!GetWindowRect(window, &rect))
        return nullptr;
    return MonitorFromRect(&rect, flags);
}

BOOL GetMonitorInfoW(HMONITOR monitor, LPMONITORINFO info)
{
    // The size tells which structure the caller passed, and so whether there is room for the
    // device name.
    if (info == nullptr || (info->cbSize != sizeof(MONITORINFO) && info->cbSize != sizeof(MONITORINFOEXW))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(DesktopLock());
    Desktop& desktop = TheDesktop();
    const Monitor* found = desktop.monitors.Find(reinterpret_cast<ULONG_PTR>(monitor));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return FALSE;
    }
    info->rcMonitor = found->monitor;
    info->rcWork = found->work;
    info->dwFlags = desktop.order.front() == reinterpret_cast<ULONG_PTR>(monitor) ? MONITORINFOF_PRIMARY : 0;
    if (info->cbSize == sizeof(MONITORINFOEXW)) {
        const std::string name = "\\\\.\\DISPLAY" + std::to_string(found->number);
        auto* extended = static_cast<MONITORINFOEXW*>(info);
        // The copy writes no terminator, so the zeros supply it. The prefix has 11 characters and
        // an int at most 10 digits, which leaves room in the 32.
        std::fill(std::begin(extended->szDevice), std::end(extended->szDevice), u'\0');
        std::copy(name.begin(), name.end(), extended->szDevice);
    }
    return TRUE;
}

namespace PlatformMonitors {

bool Reset(const RECT& monitor, const RECT& workArea)
{
    if (IsEmpty(monitor) || !Contains(monitor, workArea)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::lock_guard guard(DesktopLock());
    Desktop& desktop = TheDesktop();
    // The list is the only record of which handles to remove, so it is cleared after the table.
    for (ULONG_PTR value : desktop.order)
        desktop.monitors.Remove(value);
    desktop.order.clear();
    desktop.lastNumber = 0;
    desktop.Add(monitor, workArea);
    HandDpiToDisplay(desktop);
    return true;
}

HMONITOR AddMonitor(const RECT& monitor, const RECT& workArea, UINT dpi)
{
    if (IsEmpty(monitor) || !Contains(monitor, workArea) || dpi == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard guard(DesktopLock());
    // The display's DPI stays untouched, because the newcomer goes behind the existing primary.
    return AsHandle(TheDesktop().Add(monitor, workArea, dpi));
}

bool RemoveMonitor(HMONITOR monitor)
{
    std::lock_guard guard(DesktopLock());
    Desktop& desktop = TheDesktop();
    const auto value = reinterpret_cast<ULONG_PTR>(monitor);
    // The count is tested first, so a refused removal of the last monitor does not reach the
    // table.
    if (desktop.order.size() < 2 || desktop.monitors.Remove(value) == nullptr)
        return false;
    // Read before the erase, after which the front is already the successor.
    const bool wasPrimary = desktop.order.front() == value;
    std::erase(desktop.order, value);
    if (wasPrimary)
        HandDpiToDisplay(desktop);
    return true;
}

HMONITOR PrimaryMonitor()
{
    std::lock_guard guard(DesktopLock());
    return AsHandle(TheDesktop().order.front());
}

bool SetDpi(HMONITOR monitor, UINT dpi)
{
    if (dpi == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    std::lock_guard guard(DesktopLock());
    Monitor* found = TheDesktop().monitors.Find(reinterpret_cast<ULONG_PTR>(monitor));
    if (found == nullptr) {
        SetLastError(ERROR_INVALID_MONITOR_HANDLE);
        return false;
    }
    // The record is updated for the primary as well, so that HandDpiToDisplay would pass on the
    // same value.
    found->dpi = dpi;
    if (IsPrimary(TheDesktop(), monitor))
        PlatformDisplay::SetDpi(static_cast<int>(dpi));
    return true;
}

UINT Dpi(HMONITOR monitor)
{
    std::lock_guard guard(DesktopLock());
    const Monitor* found = TheDesktop().monitors.Find(reinterpret_cast<ULONG_PTR>(monitor));
    if (found == nullptr)
        return 0;
    return IsPrimary(TheDesktop(), monitor) ? static_cast<UINT>(PlatformDisplay::Dpi()) : found->dpi;
}

UINT SystemDpi()
{
    return static_cast<UINT>(PlatformDisplay::Dpi());
}

namespace {

// The environment is read once, on the first use of the flag; later changes to the variable have
// no effect, while SetDpiQueryFails still overrides the result. Being atomic, the flag needs no
// desktop lock.
std::atomic<bool>& QueryFails()
{
    static std::atomic<bool> fails{[] {
        const char* value = std::getenv("RECURRA_DPI_QUERY_FAILS");
        return value != nullptr && std::strcmp(value, "1") == 0;
    }()};
    return fails;
}

} // namespace

void SetDpiQueryFails(bool fails) { QueryFails().store(fails); }
bool DpiQueryFails() { return QueryFails().load(); }

std::size_t MonitorCount()
{
    std::lock_guard guard(DesktopLock());
    return TheDesktop().order.size();
}

} // namespace PlatformMonitors
