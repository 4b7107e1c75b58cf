// The life of a window: creation with its class's procedure and creation messages, and
// destruction, which waits while the window (or a child) is handling a message.
#include "platform/win32/Window.h"

#include "platform/win32/DialogCall.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Process.h"
#include "platform/win32/WindowInternals.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Handle;
using WindowTable::Lock;
using WindowTable::TheManager;
using WindowTable::Value;
using Window = WindowTable::Record;

namespace {

constexpr LRESULT kCreateFailed = -1;

std::u16string ClassText(LPCWSTR className)
{
    // A value below 0x10000 is an atom and not an address, so this has to be decided before the
    // name is read as text. Atom 0xC001 becomes "#49153".
    const auto value = reinterpret_cast<ULONG_PTR>(className);
    if ((value >> 16) != 0)
        return className;
    // An atom names the class by number.
    const std::string digits = "#" + std::to_string(value);
    return std::u16string(digits.begin(), digits.end());
}

// Locked. The window, one of its children or one of the windows it owns is handling a message.
bool IsBusy(HWND handle)
{
    const Window* window = Find(handle);
    if (window == nullptr)
        return false;
    if (window->dispatchDepth > 0)
        return true;
    if (std::any_of(window->children.begin(), window->children.end(), IsBusy))
        return true;
    const WindowTable::Manager& manager = TheManager();
    // Owned windows are not among the children, so they are found by looking through the whole
    // table for records that name this one as owner. The recursion covers their children and owned
    // windows too.
    for (ULONG_PTR value : manager.table.Values()) {
        const Window* other = manager.table.Find(value);
        if (other->owner == handle && IsBusy(Handle(value)))
            return true;
    }
    return false;
}

// Locked. Marks the window and its children as being destroyed; `preorder` lists them parent
// first, `postorder` children first.
void MarkTree(HWND handle, std::vector<HWND>& preorder, std::vector<HWND>& postorder)
{
    Window* window = Find(handle);
    if (window == nullptr)
        return;
    // Set on the whole tree before any message goes out, so that a handler calling DestroyWindow
    // on one of these windows gets TRUE and starts no second destruction.
    window->destroying = true;
    preorder.push_back(handle);
    for (HWND child : window->children)
        MarkTree(child, preorder, postorder);
    postorder.push_back(handle);
}

// Locked. Takes the window and its children (also those made while it was being destroyed)
// out of the table.
void RemoveTree(HWND handle, std::vector<HWND>& removed)
{
    WindowTable::Manager& manager = TheManager();
    Window* window = Find(handle);
    if (window == nullptr)
        return;
    // Walks a copy, because each recursive call erases the child from the list being walked.
    for (HWND child : std::vector<HWND>(window->children))
        RemoveTree(child, removed);
    std::erase(WindowTable::Siblings(*window), handle);
    if (manager.focus == handle)
        manager.focus = nullptr;
    std::erase(manager.pendingDestroy, handle);
    // The record is still needed here, so the table gives it up only after the paint, mouse and
    // dialog state tied to the window is dropped.
    WindowTable::FreePaintState(*window);
    WindowTable::ForgetMouseWindow(handle);
    WindowTable::ForgetDialogCalls(handle);
    manager.table.Remove(Value(handle));
    removed.push_back(handle);
}

// Declared ahead because DestroyNow and DestroyOwnedWindows call each other, down through chains
// of owners.
void DestroyNow(HWND handle, bool sendDestroy);

void DestroyOwnedWindows(HWND owner)
{
    std::vector<HWND> owned;
    {
        // The lock covers only the collecting of handles. DestroyNow takes it itself and sends
        // messages, and those handlers should run without it held here.
        std::lock_guard guard(Lock());
        const WindowTable::Manager& manager = TheManager();
        for (ULONG_PTR value : manager.table.Values()) {
            const Window* other = manager.table.Find(value);
            if (other->owner == owner && !other->destroying)
                owned.push_back(Handle(value));
        }
    }
    for (HWND window : owned)
        DestroyNow(window, true);
}

// `sendDestroy` is false only for a window whose WM_NCCREATE failed: it never saw WM_CREATE.
void DestroyNow(HWND handle, bool sendDestroy)
{
    // Owned windows go first, before this one is marked, and their handlers run arbitrary code.
    // That is why the window is looked up again below and may turn out to be gone or already being
    // destroyed.
    DestroyOwnedWindows(handle);
    std::vector<HWND> preorder;
    std::vector<HWND> postorder;
    {
        std::lock_guard guard(Lock());
        const Window* window = Find(handle);
        if (window == nullptr || window->destroying)
            return;
        MarkTree(handle, preorder, postorder);
    }
    if (sendDestroy) {
        for (HWND window : preorder)
            SendMessageW(window, WM_DESTROY, 0, 0);
    }
    // The records stay in the table through both rounds of messages, so a handler can still use
    // the handles it is given. Only then does RemoveTree take them out.
    for (HWND window : postorder)
        SendMessageW(window, WM_NCDESTROY, 0, 0);
    std::vector<HWND> removed;
    {
        std::lock_guard guard(Lock());
        RemoveTree(handle, removed);
        WindowTable::ForgetPaintingIfIdle();
    }
    // Uses the list from RemoveTree and not the earlier one, so that children added during the
    // messages lose their timers as well.
    for (HWND window : removed)
        WindowInternals::KillTimersOf(window);
}

} // namespace

namespace WindowInternals {

// Looks the window up, begins the dispatch and copies the procedure under one lock, so the window
// cannot vanish between these steps. The copy means that replacing the procedure during the call
// does not change the one this scope holds.
DispatchScope::DispatchScope(HWND window) : mWindow(window)
{
    std::lock_guard guard(Lock());
    Window* record = Find(window);
    if (record == nullptr)
        return;
    WindowTable::BeginDispatch(*record);
    mValid = true;
    mProcedure = record->procedure;
}

DispatchScope::~DispatchScope()
{
    // An unknown handle never began a dispatch, so there is none to end.
    if (mValid)
        WindowTable::EndDispatch(mWindow);
}

bool AnyWindowOfClass(std::uint64_t serial)
{
    std::lock_guard guard(Lock());
    const WindowTable::Manager& manager = TheManager();
    for (ULONG_PTR value : manager.table.Values()) {
        // Windows took this serial from their class record at creation, so the match does not
        // depend on the class name.
        if (manager.table.Find(value)->classSerial == serial)
            return true;
    }
    return false;
}

} // namespace WindowInternals

namespace WindowTable {

// Carries out the destructions that DestroyWindow put off. A window that is still busy stays in
// the queue for a later call; the others leave it under the lock and are destroyed after it is
// released, since that sends messages.
void DestroyPendingWindows()
{
    std::vector<HWND> ready;
    {
        std::lock_guard guard(Lock());
        WindowTable::Manager& manager = TheManager();
        if (manager.pendingDestroy.empty())
            return;
        // A copy, as the loop erases from the queue itself.
        for (HWND handle : std::vector<HWND>(manager.pendingDestroy)) {
            const Window* window = Find(handle);
            // The window may have gone, or be going, together with its parent or owner since it
            // was queued; its entry is then simply dropped.
            if (window == nullptr || window->destroying) {
                std::erase(manager.pendingDestroy, handle);
            } else if (!IsBusy(handle)) {
                std::erase(manager.pendingDestroy, handle);
                ready.push_back(handle);
            }
        }
    }
    for (HWND window : ready)
        DestroyNow(window, true);
}

} // namespace WindowTable

HWND CreateWindowExW(DWORD exStyle, LPCWSTR className, LPCWSTR windowName, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU menu, HINSTANCE instance, LPVOID param)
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
    // x decides for both coordinates and width for both sizes, so a default x also replaces the y
    // passed in. In a work area of 1920 by 1040 the default size is 1440 by 780.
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
            width = (work.right - work.left) * 3 / 4;
            height = (work.bottom - work.top) * 3 / 4;
        }
    }
    // A child has no default placement: each value left at CW_USEDEFAULT becomes 0 by itself.
    if (child) {
        x = x == CW_USEDEFAULT ? 0 : x;
        y = y == CW_USEDEFAULT ? 0 : y;
        width = width == CW_USEDEFAULT ? 0 : width;
        height = height == CW_USEDEFAULT ? 0 : height;
    }

    WindowInternals::ClassRecord windowClass;
    const bool registered = WindowInternals::FindClass(className, instance, windowClass);

    // Filled in without the lock, as no other thread can reach the record before it enters the
    // table.
    auto window = std::make_unique<Window>();
    window->className = registered ? windowClass.name : ClassText(className);
    window->classSerial = windowClass.serial;
    window->procedure = windowClass.procedure;
    window->extra.assign(static_cast<std::size_t>(windowClass.windowExtra), 0);
    window->classStyle = windowClass.style;
    window->background = windowClass.background;
    window->cursor = windowClass.cursor;
    window->text = windowName ? windowName : u"";
    window->style = style;
    window->exStyle = exStyle;
    window->rect = WindowTable::MakeRect(x, y, width, height);
    window->normal = window->rect;
    window->instance = instance;
    window->processId = GetCurrentProcessId();
    window->threadId = GetCurrentThreadId();

    HWND handle = nullptr;
    {
        std::lock_guard guard(Lock());
        if (parent != nullptr) {
            // A bad parent fails here, before the table knows the new window, so the unique_ptr is
            // all there is to clean up.
            const Window* related = FindOrFail(parent);
            if (related == nullptr)
                return nullptr;
            if (child) {
                window->parent = parent;
                window->id = static_cast<LONG>(reinterpret_cast<LONG_PTR>(menu));
            } else {
                // An owner is always a top-level window.
                HWND owner = parent;
                // Climbs from a child to the top of its tree: a pop-up created with a dialog's
                // button as parent is owned by the dialog.
                while (related->parent != nullptr) {
                    owner = related->parent;
                    related = Find(owner);
                }
                window->owner = owner;
            }
        }
        WindowTable::ApplyCreationState(*window);

        // Taken before the move, which leaves `window` empty, because the z-order and painting
        // steps still need the record.
        Window* record = window.get();
        const ULONG_PTR value = TheManager().table.Add(std::move(window));
        if (value == 0) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return nullptr;
        }
        handle = Handle(value);
        WindowTable::PlaceInZOrder(handle, *record, child ? HWND_BOTTOM : HWND_TOP);
        // A new window has everything to paint, once it shows.
        WindowTable::InvalidateWhole(handle, *record, true);
    }
    if (!registered)
        return handle;

    // Position and size are the resolved ones, with no CW_USEDEFAULT left for a child or in a
    // top-level x or width. The class is passed as the caller gave it, so it may be an atom and
    // not readable text. Both messages share this structure, and nothing is copied from it back
    // into the window.
    CREATESTRUCTW create{.lpCreateParams = param,
                         .hInstance = instance,
                         .hMenu = menu,
                         .hwndParent = parent,
                         .cy = height,
                         .cx = width,
                         .y = y,
                         .x = x,
                         .style = static_cast<LONG>(style),
                         .lpszName = windowName,
                         .lpszClass = className,
                         .dwExStyle = exStyle};
    // The lock is released by now, so the handler may create or destroy windows. On refusal the
    // window leaves with WM_NCDESTROY only.
    if (!SendMessageW(handle, WM_NCCREATE, 0, reinterpret_cast<LPARAM>(&create))) {
        DestroyNow(handle, false);
        return nullptr;
    }
    // The frame before WM_CREATE, as on Windows; a handler may have destroyed the window already.
    WindowTable::RecalculateFrame(handle, false);
    // This failure goes through DestroyWindow, unlike the one above, because the window has seen
    // WM_CREATE and is due its WM_DESTROY.
    if (IsWindow(handle) && SendMessageW(handle, WM_CREATE, 0, reinterpret_cast<LPARAM>(&create)) == kCreateFailed)
        DestroyWindow(handle);
    return IsWindow(handle) ? handle : nullptr;
}

// Destroys at once, or queues the window when it, a child or an owned window is handling a
// message. TRUE therefore does not prove that the window is gone: it also answers a queued request
// and a window already being destroyed.
BOOL DestroyWindow(HWND handle)
{
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return FALSE;
        if (window->destroying)
            return TRUE;
        if (IsBusy(handle)) {
            // The flag keeps repeated calls from queueing the handle twice.
            if (!window->destroyPending) {
                window->destroyPending = true;
                TheManager().pendingDestroy.push_back(handle);
            }
            return TRUE;
        }
    }
    DestroyNow(handle, true);
    return TRUE;
}

BOOL IsWindow(HWND window)
{
    std::lock_guard guard(Lock());
    // Stays true during WM_DESTROY and WM_NCDESTROY, since the record leaves the table only after
    // them.
    return Find(window) != nullptr;
}

namespace PlatformWindows {

bool SetWindowProcessId(HWND handle, DWORD processId)
{
    std::lock_guard guard(Lock());
    Window* window = Find(handle);
    if (window == nullptr)
        return false;
    window->processId = processId;
    return true;
}

void DestroyAllWindows()
{
    {
        std::lock_guard guard(Lock());
        WindowTable::Manager& manager = TheManager();
        for (ULONG_PTR value : manager.table.Values()) {
            // Frees the paint state while the record still exists, as RemoveTree does.
            WindowTable::FreePaintState(*manager.table.Find(value));
            WindowTable::ForgetDialogCalls(WindowTable::Handle(value));
            manager.table.Remove(value);
        }
        manager.topLevel.clear();
        WindowTable::ForgetPaintingIfIdle();
        // The pending hover event has to be cancelled before the mouse state is reset, because the
        // reset loses its id.
        if (manager.mouse.hoverItem != 0)
            EventQueue::Cancel(manager.mouse.hoverItem);
        manager.mouse = WindowTable::MouseState{};
        manager.focus = nullptr;
        manager.pendingDestroy.clear();
    }
    WindowInternals::KillAllTimers();
}

std::size_t WindowCount()
{
    std::lock_guard guard(Lock());
    // Counts child windows too, and windows whose destruction is pending or under way.
    return TheManager().table.Count();
}

std::size_t InvalidationCount(HWND handle)
{
    std::lock_guard guard(Lock());
    const Window* window = Find(handle);
    // An unknown handle gives 0, the same as a window that was never invalidated.
    return window ? window->invalidations : 0;
}

} // namespace PlatformWindows
