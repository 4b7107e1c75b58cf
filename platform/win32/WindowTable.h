// The window manager's own records behind the handles, shared by its source files only.
// Every record is read and changed under the table's lock; window procedures are never called
// with it held, since they call back into the window manager.
#pragma once

#include "platform/win32/HandleTable.h"
#include "platform/win32/LastError.h"
#include "platform/win32/SpinLock.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace WindowTable {

inline constexpr DWORD ERROR_INVALID_INDEX = 1413;

struct Record {
    std::u16string className;
    std::uint64_t classSerial = 0; // the registered class, 0 for a class name nobody registered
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
    WNDPROC procedure = nullptr;
    LONG_PTR userData = 0;
    std::vector<BYTE> extra;    // the class's cbWndExtra bytes
    std::vector<HWND> children; // z-order, top first
    int dispatchDepth = 0;      // messages being handled by the procedure now
    bool destroyPending = false;
    bool destroying = false;
    std::size_t invalidations = 0;
};

struct Manager {
    HandleTable<Record> table;
    std::vector<HWND> topLevel; // z-order, topmost first
    HWND focus = nullptr;
    std::vector<HWND> pendingDestroy; // destroyed while busy, in the order asked
};

// The table's lock, taken several times for each message, and the manager: both reached
// without a call, and never torn down, since static destructors of other libraries may still
// destroy their windows.
using TableLock = SpinLock;
inline constinit TableLock gLock;

inline TableLock& Lock()
{
    return gLock;
}

inline Manager& TheManager()
{
    static auto* manager = new Manager;
    return *manager;
}

inline ULONG_PTR Value(HWND window)
{
    return reinterpret_cast<ULONG_PTR>(window);
}
inline HWND Handle(ULONG_PTR value)
{
    return reinterpret_cast<HWND>(value);
}

inline Record* Find(HWND window)
{
    return TheManager().table.Find(Value(window));
}

// Sets ERROR_INVALID_WINDOW_HANDLE when there is no such window.
inline Record* FindOrFail(HWND window)
{
    Record* found = Find(window);
    if (found == nullptr)
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return found;
}
// The z-order list the window is in: its parent's children or the top-level windows.
std::vector<HWND>& Siblings(const Record& window);
// Whether the text calls ask the window's procedure: not for a window without one, nor for
// one that passes for another process's, whose text is read directly as on Windows.
bool HasLocalProcedure(const Record& window);

// Geometry (WindowPosition.cpp). A rectangle from position and size, clamped to LONG and to no
// negative size.
RECT MakeRect(LONGLONG x, LONGLONG y, LONGLONG width, LONGLONG height);
// Puts a new window in the state WS_MINIMIZE or WS_MAXIMIZE of its style ask for.
void ApplyCreationState(Record& window);
// Moves the window in its siblings' z-order after `insertAfter` or to one of the HWND_ places.
void PlaceInZOrder(HWND handle, Record& window, HWND insertAfter);

// A message being handled by a window, for a caller that found the window under the lock
// already: BeginDispatch (locked) counts it as WindowInternals::DispatchScope does, and
// EndDispatch (not locked) ends it, destroying what waited for it.
void BeginDispatch(Record& window);
void EndDispatch(HWND window);

// Stores the text of a window whose look follows it, invalidating the window (StaticControl.cpp's
// WM_SETTEXT) under one lock. Sets ERROR_INVALID_WINDOW_HANDLE and answers false without one.
bool StoreTextAndInvalidate(HWND window, LPCWSTR text);
// The same for a window found under the lock already.
void StoreTextAndInvalidate(Record& window, LPCWSTR text);

// Copies into a caller's buffer of `size` units, always terminated; answers the units copied.
int CopyText(const std::u16string& text, LPWSTR buffer, int size);
// The text the window keeps, read under the lock without a copy of it (WindowAttributes.cpp):
// into a caller's buffer as CopyText does, or its length. Both set ERROR_INVALID_WINDOW_HANDLE
// and answer false when there is no such window.
bool CopyStoredText(HWND window, LPWSTR buffer, int size, int& copied);
bool StoredTextLength(HWND window, std::size_t& length);

} // namespace WindowTable
