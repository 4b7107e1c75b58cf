#include "platform/win32/Window.h"

#include "platform/win32/HandleTable.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Process.h"

#include <unistd.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <string>
#include <vector>

namespace {

constexpr DWORD ERROR_INVALID_INDEX = 1413;

// Where a minimised top-level window lies, as on Windows: far off every monitor.
constexpr RECT kMinimizedRect = {-32000, -32000, -32000 + 160, -32000 + 28};

struct Window {
    std::u16string className;
    std::u16string text;
    DWORD style = 0;
    DWORD exStyle = 0;
    RECT rect{};   // parent-client coordinates for a child, screen coordinates otherwise
    RECT normal{}; // the restored rectangle; equals `rect` while the window is neither minimised nor maximised
    bool restoreToMaximized = false;
    HWND parent = nullptr; // child windows
    HWND owner = nullptr;  // top-level windows
    LONG id = 0;
    HINSTANCE instance = nullptr;
    DWORD processId = 0;
    DWORD threadId = 0;
    WNDPROC procedure = nullptr; // set once windows have classes and receive messages
    std::vector<HWND> children;  // z-order, top first
};

struct Manager {
    HandleTable<Window> table;
    std::vector<HWND> topLevel; // z-order, topmost first
};

std::mutex& ManagerLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

// Never torn down: static destructors of other libraries may still destroy their windows.
Manager& TheManager()
{
    static auto* manager = new Manager;
    return *manager;
}

ULONG_PTR Value(HWND window)
{
    return reinterpret_cast<ULONG_PTR>(window);
}

Window* Find(HWND window)
{
    return TheManager().table.Find(Value(window));
}

Window* FindOrFail(HWND window)
{
    Window* found = Find(window);
    if (found == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return found;
}

LONG Clamp(LONGLONG value)
{
    return static_cast<LONG>(
        std::clamp<LONGLONG>(value, std::numeric_limits<LONG>::min(), std::numeric_limits<LONG>::max()));
}

RECT MakeRect(LONGLONG x, LONGLONG y, LONGLONG width, LONGLONG height)
{
    width = std::max<LONGLONG>(width, 0);
    height = std::max<LONGLONG>(height, 0);
    return {Clamp(x), Clamp(y), Clamp(x + width), Clamp(y + height)};
}

LONG Width(const RECT& rect)
{
    return rect.right - rect.left;
}

LONG Height(const RECT& rect)
{
    return rect.bottom - rect.top;
}

bool IsMinimized(const Window& window)
{
    return (window.style & WS_MINIMIZE) != 0;
}

bool IsMaximized(const Window& window)
{
    return (window.style & WS_MAXIMIZE) != 0;
}

// The screen position of the window's client origin.
POINT ClientOrigin(const Window& window)
{
    LONGLONG x = window.rect.left;
    LONGLONG y = window.rect.top;
    for (const Window* parent = Find(window.parent); parent != nullptr; parent = Find(parent->parent)) {
        x += parent->rect.left;
        y += parent->rect.top;
    }
    return {Clamp(x), Clamp(y)};
}

RECT ScreenRect(const Window& window)
{
    const POINT origin = ClientOrigin(window);
    return MakeRect(origin.x, origin.y, Width(window.rect), Height(window.rect));
}

// A maximised child fills its parent; a top-level window the work area of the monitor of its
// restored rectangle.
RECT MaximizedRect(const Window& window)
{
    if (const Window* parent = Find(window.parent))
        return {0, 0, Width(parent->rect), Height(parent->rect)};
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&window.normal, MONITOR_DEFAULTTONEAREST), &info))
        return window.normal;
    return info.rcWork;
}

enum class State { Normal, Minimized, Maximized };

void SetState(Window& window, State state)
{
    switch (state) {
    case State::Normal:
        window.style &= ~(WS_MINIMIZE | WS_MAXIMIZE);
        window.rect = window.normal;
        break;
    case State::Maximized:
        window.style = (window.style & ~WS_MINIMIZE) | WS_MAXIMIZE;
        window.rect = MaximizedRect(window);
        break;
    case State::Minimized:
        if (!IsMinimized(window))
            window.restoreToMaximized = IsMaximized(window);
        window.style = (window.style & ~WS_MAXIMIZE) | WS_MINIMIZE;
        window.rect = kMinimizedRect;
        break;
    }
}

bool IsShowCommand(int command)
{
    return command >= SW_HIDE && command <= SW_FORCEMINIMIZE;
}

void Show(Window& window, int command)
{
    switch (command) {
    case SW_HIDE:
        window.style &= ~WS_VISIBLE;
        return;
    case SW_SHOWNORMAL:
    case SW_SHOWNOACTIVATE:
    case SW_SHOWDEFAULT:
        SetState(window, State::Normal);
        break;
    case SW_RESTORE:
        SetState(window, IsMinimized(window) && window.restoreToMaximized ? State::Maximized : State::Normal);
        break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
    case SW_FORCEMINIMIZE:
        SetState(window, State::Minimized);
        break;
    case SW_SHOWMAXIMIZED:
        SetState(window, State::Maximized);
        break;
    default: // SW_SHOW, SW_SHOWNA: the state stays
        break;
    }
    window.style |= WS_VISIBLE;
}

std::vector<HWND>& Siblings(const Window& window)
{
    if (Window* parent = Find(window.parent))
        return parent->children;
    return TheManager().topLevel;
}

// Index of the first top-level window that is not topmost.
std::size_t FirstNotTopmost(const std::vector<HWND>& list)
{
    std::size_t index = 0;
    while (index < list.size() && (Find(list[index])->exStyle & WS_EX_TOPMOST))
        ++index;
    return index;
}

void PlaceInZOrder(HWND handle, Window& window, HWND insertAfter)
{
    std::vector<HWND>& list = Siblings(window);
    std::erase(list, handle);
    const bool topLevel = window.parent == nullptr;
    auto insertAt = [&](std::size_t index) { list.insert(list.begin() + static_cast<std::ptrdiff_t>(index), handle); };

    if (insertAfter == HWND_BOTTOM) {
        window.exStyle &= ~WS_EX_TOPMOST;
        list.push_back(handle);
        return;
    }
    if (!topLevel) {
        auto sibling = std::find(list.begin(), list.end(), insertAfter);
        if (sibling == list.end())
            insertAt(0);
        else
            list.insert(sibling + 1, handle);
        return;
    }
    if (insertAfter == HWND_TOPMOST)
        window.exStyle |= WS_EX_TOPMOST;
    else if (insertAfter == HWND_NOTOPMOST)
        window.exStyle &= ~WS_EX_TOPMOST;
    auto sibling = std::find(list.begin(), list.end(), insertAfter);
    if (sibling != list.end()) {
        list.insert(sibling + 1, handle);
        return;
    }
    insertAt((window.exStyle & WS_EX_TOPMOST) ? 0 : FirstNotTopmost(list));
}

bool IsSpecialInsertAfter(HWND insertAfter)
{
    return insertAfter == HWND_TOP || insertAfter == HWND_BOTTOM || insertAfter == HWND_TOPMOST ||
           insertAfter == HWND_NOTOPMOST;
}

void DestroyLocked(HWND handle)
{
    Manager& manager = TheManager();
    Window* window = manager.table.Find(Value(handle));
    if (window == nullptr)
        return;
    for (HWND child : std::vector<HWND>(window->children))
        DestroyLocked(child);
    for (ULONG_PTR value : manager.table.Values()) {
        const Window* other = manager.table.Find(value);
        if (other != nullptr && other->owner == handle)
            DestroyLocked(reinterpret_cast<HWND>(value));
    }
    std::erase(Siblings(*window), handle);
    manager.table.Remove(Value(handle));
}

std::u16string ClassText(LPCWSTR className)
{
    const auto value = reinterpret_cast<ULONG_PTR>(className);
    if ((value >> 16) != 0)
        return className;
    // An atom names the class by number.
    const std::string digits = "#" + std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

int CopyText(const std::u16string& text, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size <= 0)
        return 0;
    const std::size_t count = std::min(text.size(), static_cast<std::size_t>(size - 1));
    std::copy_n(text.begin(), count, buffer);
    buffer[count] = 0;
    return static_cast<int>(count);
}

} // namespace

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID /*param*/)
{
    if (className == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool child = (style & WS_CHILD) != 0;
    if (child && parent == nullptr) {
        SetLastError(ERROR_TLW_WITH_WSCHILD);
        return nullptr;
    }
    if (!child && (x == CW_USEDEFAULT || width == CW_USEDEFAULT)) {
        RECT work = PlatformMonitors::kDefaultWorkArea;
        MONITORINFO info{};
        info.cbSize = sizeof(info);
        if (GetMonitorInfoW(PlatformMonitors::PrimaryMonitor(), &info))
            work = info.rcWork;
        if (x == CW_USEDEFAULT) {
            x = work.left;
            y = work.top;
        }
        if (width == CW_USEDEFAULT) {
            width = Width(work) * 3 / 4;
            height = Height(work) * 3 / 4;
        }
    }
    if (child) {
        x = x == CW_USEDEFAULT ? 0 : x;
        y = y == CW_USEDEFAULT ? 0 : y;
        width = width == CW_USEDEFAULT ? 0 : width;
        height = height == CW_USEDEFAULT ? 0 : height;
    }

    auto window = std::make_unique<Window>();
    window->className = ClassText(className);
    window->text = windowName ? windowName : u"";
    window->style = style;
    window->exStyle = exStyle;
    window->rect = MakeRect(x, y, width, height);
    window->normal = window->rect;
    window->instance = instance;
    window->processId = GetCurrentProcessId();
    window->threadId = GetCurrentThreadId();

    std::lock_guard guard(ManagerLock());
    if (parent != nullptr) {
        const Window* related = FindOrFail(parent);
        if (related == nullptr)
            return nullptr;
        if (child) {
            window->parent = parent;
            window->id = static_cast<LONG>(reinterpret_cast<LONG_PTR>(menu));
        } else {
            // An owner is always a top-level window.
            HWND owner = parent;
            while (related->parent != nullptr) {
                owner = related->parent;
                related = Find(owner);
            }
            window->owner = owner;
        }
    }
    if (window->style & WS_MINIMIZE) {
        window->style &= ~WS_MAXIMIZE;
        SetState(*window, State::Minimized);
        window->restoreToMaximized = (style & WS_MAXIMIZE) != 0;
    } else if (window->style & WS_MAXIMIZE) {
        SetState(*window, State::Maximized);
    }

    Window* record = window.get();
    const ULONG_PTR value = TheManager().table.Add(std::move(window));
    if (value == 0) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    HWND handle = reinterpret_cast<HWND>(value);
    PlaceInZOrder(handle, *record, child ? HWND_BOTTOM : HWND_TOP);
    return handle;
}

BOOL DestroyWindow(HWND window)
{
    std::lock_guard guard(ManagerLock());
    if (FindOrFail(window) == nullptr)
        return FALSE;
    DestroyLocked(window);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    std::lock_guard guard(ManagerLock());
    return Find(window) != nullptr;
}

BOOL SetWindowPos(HWND handle, HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    std::lock_guard guard(ManagerLock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    const bool reorder = !(flags & SWP_NOZORDER);
    if (reorder && !IsSpecialInsertAfter(insertAfter) && (insertAfter == handle || FindOrFail(insertAfter) == nullptr))
        return FALSE;

    RECT rect = window->rect;
    if (!(flags & SWP_NOMOVE))
        rect = MakeRect(x, y, Width(rect), Height(rect));
    if (!(flags & SWP_NOSIZE))
        rect = MakeRect(rect.left, rect.top, width, height);
    window->rect = rect;
    if (!IsMinimized(*window) && !IsMaximized(*window))
        window->normal = rect;
    if (reorder)
        PlaceInZOrder(handle, *window, insertAfter);
    if (flags & SWP_SHOWWINDOW)
        window->style |= WS_VISIBLE;
    if (flags & SWP_HIDEWINDOW)
        window->style &= ~WS_VISIBLE;
    return TRUE;
}

BOOL GetWindowRect(HWND handle, LPRECT rect)
{
    if (rect == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    *rect = ScreenRect(*window);
    return TRUE;
}

BOOL ClientToScreen(HWND handle, LPPOINT point)
{
    if (point == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    const POINT origin = ClientOrigin(*window);
    point->x = Clamp(LONGLONG{point->x} + origin.x);
    point->y = Clamp(LONGLONG{point->y} + origin.y);
    return TRUE;
}

BOOL GetWindowPlacement(HWND handle, WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    placement->flags = IsMinimized(*window) && window->restoreToMaximized ? WPF_RESTORETOMAXIMIZED : 0;
    placement->showCmd = IsMinimized(*window)   ? SW_SHOWMINIMIZED
                         : IsMaximized(*window) ? SW_SHOWMAXIMIZED
                                                : SW_SHOWNORMAL;
    placement->ptMinPosition = {-1, -1};
    placement->ptMaxPosition = {-1, -1};
    placement->rcNormalPosition = window->normal;
    return TRUE;
}

BOOL SetWindowPlacement(HWND handle, const WINDOWPLACEMENT* placement)
{
    if (placement == nullptr || placement->length != sizeof(WINDOWPLACEMENT) ||
        !IsShowCommand(static_cast<int>(placement->showCmd))) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard guard(ManagerLock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    const RECT& normal = placement->rcNormalPosition;
    window->normal =
        MakeRect(normal.left, normal.top, LONGLONG{normal.right} - normal.left, LONGLONG{normal.bottom} - normal.top);
    if (!IsMinimized(*window) && !IsMaximized(*window))
        window->rect = window->normal;
    const int command = static_cast<int>(placement->showCmd);
    Show(*window, command);
    // A minimised window follows the placement's word on where restoring it leads; the state
    // it is shown in again follows the new restored rectangle.
    if (IsMinimized(*window))
        window->restoreToMaximized = (placement->flags & WPF_RESTORETOMAXIMIZED) != 0;
    else if (IsMaximized(*window))
        window->rect = MaximizedRect(*window);
    return TRUE;
}

BOOL ShowWindow(HWND handle, int command)
{
    std::lock_guard guard(ManagerLock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    if (!IsShowCommand(command)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const BOOL wasVisible = (window->style & WS_VISIBLE) ? TRUE : FALSE;
    Show(*window, command);
    return wasVisible;
}

BOOL IsWindowVisible(HWND handle)
{
    std::lock_guard guard(ManagerLock());
    for (const Window* window = Find(handle); window != nullptr; window = Find(window->parent)) {
        if (!(window->style & WS_VISIBLE))
            return FALSE;
        if (window->parent == nullptr)
            return TRUE;
    }
    return FALSE;
}

BOOL IsZoomed(HWND handle)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = Find(handle);
    return window != nullptr && IsMaximized(*window);
}

BOOL IsIconic(HWND handle)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = Find(handle);
    return window != nullptr && IsMinimized(*window);
}

HWND GetParent(HWND handle)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return nullptr;
    if (window->style & WS_CHILD)
        return window->parent;
    return (window->style & WS_POPUP) ? window->owner : nullptr;
}

BOOL EnumWindows(WNDENUMPROC callback, LPARAM lParam)
{
    if (callback == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::vector<HWND> windows;
    {
        std::lock_guard guard(ManagerLock());
        windows = TheManager().topLevel;
    }
    // Without the lock: the callback may create, move or destroy windows.
    for (HWND window : windows) {
        if (IsWindow(window) && !callback(window, lParam))
            return FALSE;
    }
    return TRUE;
}

DWORD GetWindowThreadProcessId(HWND handle, LPDWORD processId)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    if (processId != nullptr)
        *processId = window->processId;
    return window->threadId;
}

LONG GetWindowLongW(HWND handle, int index)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    switch (index) {
    case GWL_STYLE:
        return static_cast<LONG>(window->style);
    case GWL_EXSTYLE:
        return static_cast<LONG>(window->exStyle);
    case GWL_ID:
        return window->id;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
}

LONG SetWindowLongW(HWND handle, int index, LONG value)
{
    std::lock_guard guard(ManagerLock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    LONG previous = 0;
    switch (index) {
    case GWL_STYLE:
        previous = static_cast<LONG>(window->style);
        window->style = static_cast<DWORD>(value);
        break;
    case GWL_EXSTYLE:
        previous = static_cast<LONG>(window->exStyle);
        window->exStyle = static_cast<DWORD>(value);
        break;
    case GWL_ID:
        previous = window->id;
        window->id = value;
        break;
    default:
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    SetLastError(ERROR_SUCCESS); // a previous value of 0 is no failure
    return previous;
}

int GetWindowTextW(HWND handle, LPWSTR text, int size)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr) {
        CopyText(u"", text, size);
        return 0;
    }
    return CopyText(window->text, text, size);
}

int GetWindowTextLengthW(HWND handle)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    return window ? static_cast<int>(window->text.size()) : 0;
}

BOOL SetWindowTextW(HWND handle, LPCWSTR text)
{
    std::lock_guard guard(ManagerLock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    window->text = text ? text : u"";
    return TRUE;
}

int GetClassNameW(HWND handle, LPWSTR name, int size)
{
    std::lock_guard guard(ManagerLock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return 0;
    if (name == nullptr || size <= 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    return CopyText(window->className, name, size);
}

namespace PlatformWindows {

bool SetWindowProcessId(HWND handle, DWORD processId)
{
    std::lock_guard guard(ManagerLock());
    Window* window = Find(handle);
    if (window == nullptr)
        return false;
    window->processId = processId;
    return true;
}

void DestroyAllWindows()
{
    std::lock_guard guard(ManagerLock());
    for (HWND window : std::vector<HWND>(TheManager().topLevel))
        DestroyLocked(window);
}

std::size_t WindowCount()
{
    std::lock_guard guard(ManagerLock());
    return TheManager().table.Count();
}

} // namespace PlatformWindows
