// The window manager's own records behind the handles, shared by its source files only.
// Every record is read and changed under the table's lock; window procedures are never called
// with it held, since they call back into the window manager.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/HandleTable.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Process.h"
#include "platform/win32/SpinLock.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace WindowTable {

inline constexpr DWORD ERROR_INVALID_INDEX = 1413;

// The pixels of a top-level window and its children, `width` x `height` of 0xAARRGGBB.
struct WindowPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> bits;
};

// The device context kept for a window's GetDC and BeginPaint (WindowDC.cpp).
struct WindowContext;
struct WindowContextDeleter {
    void operator()(WindowContext* context) const;
};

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
    void* boundObject = nullptr; // a window framework's object of the window (WindowObject.h)
    std::vector<BYTE> extra;     // the class's cbWndExtra bytes
    std::vector<HWND> children;  // z-order, top first
    int dispatchDepth = 0;       // messages being handled by the procedure now
    bool destroyPending = false;
    bool destroying = false;
    std::size_t invalidations = 0; // InvalidateRect and InvalidateRgn calls, for tests
    UINT classStyle = 0;
    HBRUSH background = nullptr;          // the class's, erasing the background
    HICON cursor = nullptr;               // the class's, shown over the client area
    HRGN update = nullptr;                // what needs painting, client coordinates; null: nothing
    RECT updateWhole{};                   // the client area `update` covers whole, else empty
    bool erase = false;                   // WM_ERASEBKGND before the next paint
    std::uint64_t validations = 0;        // BeginPaint and Validate calls, which tell a WM_PAINT that painted
    bool internalPaint = false;           // WM_PAINT due without an update region
    HRGN shape = nullptr;                 // SetWindowRgn's region, window coordinates
    RECT frame{};                         // the non-client area's width on each side, from WM_NCCALCSIZE
    bool frameDirty = false;              // WM_NCPAINT before the next paint, for a window with a frame
    std::shared_ptr<WindowPixels> pixels; // top-level windows, made on first drawing
    std::unique_ptr<WindowContext, WindowContextDeleter> context; // made at the first GetDC or BeginPaint
};

// The pointer and what follows it (MouseInput.cpp).
struct MouseState {
    POINT position{0, 0}; // screen coordinates
    WPARAM buttons = 0;   // MK_ bits held down
    HWND capture = nullptr;
    HWND under = nullptr;        // the window the last move reached
    HICON cursor = nullptr;      // shown now
    HWND leaveTracker = nullptr; // TME_LEAVE
    HWND hoverTracker = nullptr; // TME_HOVER
    DWORD hoverTimeMs = 0;
    POINT hoverOrigin{0, 0};
    EventQueue::ItemId hoverItem = 0;
    // The last press, which the next may make a double click.
    HWND pressWindow = nullptr;
    UINT pressMessage = 0;
    PlatformClock::Microseconds pressTime = 0;
    POINT pressPoint{0, 0};
};

struct Manager {
    HandleTable<Record> table;
    std::vector<HWND> topLevel; // z-order, topmost first
    HWND focus = nullptr;
    std::vector<HWND> pendingDestroy; // destroyed while busy, in the order asked
    EventQueue::ItemId paintItem = 0; // the loop's next painting of invalid windows, 0 when none waits
    MouseState mouse;
};

// The table's lock, taken several times for each message, and the manager: both reached
// without a call or a check that they are made, and never torn down, since static destructors
// of other libraries may still destroy their windows.
using TableLock = SpinLock;
inline constinit TableLock gLock;

inline TableLock& Lock()
{
    return gLock;
}

union NeverDestroyedManager {
    constexpr NeverDestroyedManager() : manager() {}
    ~NeverDestroyedManager() {}
    Manager manager;
};
inline constinit NeverDestroyedManager gManager;

inline Manager& TheManager()
{
    return gManager.manager;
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
inline bool HasLocalProcedure(const Record& window)
{
    return window.procedure != nullptr && window.processId == GetCurrentProcessId();
}

// Geometry (WindowPosition.cpp). A rectangle from position and size, clamped to LONG and to no
// negative size.
RECT MakeRect(LONGLONG x, LONGLONG y, LONGLONG width, LONGLONG height);
// Puts a new window in the state WS_MINIMIZE or WS_MAXIMIZE of its style ask for.
void ApplyCreationState(Record& window);
// Moves the window in its siblings' z-order after `insertAfter` or to one of the HWND_ places.
void PlaceInZOrder(HWND handle, Record& window, HWND insertAfter);

// A message being handled by a window, for a caller that found the window under the lock
// already: BeginDispatch (locked) counts it as WindowInternals::DispatchScope does, and
// EndDispatch (not locked) ends it, destroying what waited for it. Both run for every message.
inline void BeginDispatch(Record& window)
{
    ++window.dispatchDepth;
}
// Not locked: destroys the windows whose destruction waited, once nothing in them handles a
// message (Window.cpp).
void DestroyPendingWindows();
inline void EndDispatch(HWND window)
{
    bool pending = false;
    {
        std::lock_guard guard(Lock());
        if (Record* record = Find(window))
            --record->dispatchDepth;
        // Mostly nothing waits: then the lock is not taken again.
        pending = !TheManager().pendingDestroy.empty();
    }
    if (pending)
        DestroyPendingWindows();
}

// The window's procedure handling one message: begun under the lock that found the window,
// ended when it goes.
class Dispatch {
public:
    Dispatch(HWND handle, Record& window) : mHandle(handle), mProcedure(window.procedure) { BeginDispatch(window); }
    ~Dispatch() { EndDispatch(mHandle); }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

    // 0 for a window without a procedure.
    LRESULT Send(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return mProcedure != nullptr ? mProcedure(mHandle, message, wParam, lParam) : 0;
    }

private:
    HWND mHandle;
    WNDPROC mProcedure;
};

// Stores the text of a window whose look follows it and invalidates the window, for a window
// found under the lock already.
void StoreTextAndInvalidate(Record& window, LPCWSTR text);
// The same under one lock (StaticControl.cpp's WM_SETTEXT, every second for a status line). Sets
// ERROR_INVALID_WINDOW_HANDLE and answers false without such a window.
inline bool StoreTextAndInvalidate(HWND window, LPCWSTR text)
{
    std::lock_guard guard(Lock());
    Record* record = FindOrFail(window);
    if (record == nullptr)
        return false;
    StoreTextAndInvalidate(*record, text);
    return true;
}

// The non-client area (WindowFrame.cpp). The client area's size (client coordinates) and where
// it lies in the window; locked. Inline: a status line set every second asks for its size.
inline RECT ClientArea(const Record& window)
{
    const LONG width = window.rect.right - window.rect.left - window.frame.left - window.frame.right;
    const LONG height = window.rect.bottom - window.rect.top - window.frame.top - window.frame.bottom;
    return {0, 0, width > 0 ? width : 0, height > 0 ? height : 0};
}
inline POINT ClientOffset(const Record& window)
{
    return {window.frame.left, window.frame.top};
}
// Not locked: asks the window's procedure with WM_NCCALCSIZE for its client rectangle and keeps
// the frame around it; a frame that changed, or `frameChanged`, repaints the whole window.
void RecalculateFrame(HWND handle, bool frameChanged);

// Painting (WindowPaint.cpp), all locked. Adds the whole client area to the window's update
// region, as a change of its look does, and has the loop paint it.
void InvalidateWhole(HWND handle, Record& window, bool erase);
// The same for the window and all its children.
void InvalidateTree(HWND handle);
// Empties the update region, as BeginPaint does, and hands it over (an empty region when there
// was none): the caller deletes it. `erase` tells whether the background waited for erasing.
HRGN TakeUpdate(Record& window, bool& erase);
// A context for the window (WindowDC.cpp): clipped to what shows of it and its region and,
// by DCX_INTERSECTRGN or DCX_EXCLUDERGN in `flags`, to `clip` (client coordinates, window
// coordinates with DCX_WINDOW); the client area alone without DCX_WINDOW. Freed by
// ReleaseDC. `clipBox`, when given, holds `clip`'s bounds and tells that `clip` is that one
// rectangle (or empty), which spares asking the region.
HDC MakeWindowDC(HWND handle, Record& window, HRGN clip, DWORD flags, const RECT* clipBox = nullptr);
// The part of the window that shows (window coordinates) with WS_CLIPCHILDREN and
// WS_CLIPSIBLINGS followed, or forced by `clipChildren` and `clipSiblings`; `origin` receives
// where the window's top-left corner lies on its top-level window's pixels.
void VisibleRegion(HWND handle, const Record& window, bool clipChildren, bool clipSiblings, HRGN into, POINT& origin);
// The top-level window above the window (or itself).
HWND TopLevelOf(HWND handle);
// Gives back what a window held for painting, as it goes.
void FreePaintState(Record& window);
// Drops the loop's painting when no window is left to paint.
void ForgetPaintingIfIdle();
// Not locked. In virtual time, paints now what waits for the run's return (not while a window
// paints).
void PaintWhatWaits();

// Mouse (MouseInput.cpp), locked. Forgets a window that goes: capture, tracking, the last press.
void ForgetMouseWindow(HWND handle);
// The screen position of the window's client origin.
POINT ScreenOrigin(const Record& window);
// Whether the window covers the point (screen coordinates): its rectangle, within its region.
bool Covers(const Record& window, POINT screen);

// The extra bytes at `index` hold a value of type T.
template <typename T> bool FitsExtra(const Record& window, int index)
{
    return index >= 0 && static_cast<std::size_t>(index) + sizeof(T) <= window.extra.size();
}

template <typename T> T ReadExtra(const Record& window, int index)
{
    T value{};
    std::memcpy(&value, window.extra.data() + index, sizeof(T));
    return value;
}

// Answers the value it replaces.
template <typename T> T WriteExtra(Record& window, int index, T value)
{
    const T previous = ReadExtra<T>(window, index);
    std::memcpy(window.extra.data() + index, &value, sizeof(T));
    return previous;
}

// The dialog procedures that DefDlgProcW calls now on this thread, innermost first
// (DialogCall.h); null outside of them. Their libraries are loaded with the program, so the
// fixed per-thread block serves.
struct DialogCall;
[[gnu::tls_model("initial-exec")]] inline constinit thread_local DialogCall* tDialogCall = nullptr;
// Locked, before a read or write of a T at `index` of the window's extra bytes: whether the
// bytes hold one there, with ERROR_INVALID_INDEX when they do not.
template <class T> inline bool CheckExtraIndex(Record& window, int index)
{
    if (FitsExtra<T>(window, index))
        return true;
    SetLastError(ERROR_INVALID_INDEX);
    return false;
}

// The value of type LONG_PTR at `index` of the window's extra bytes, with GetWindowLongPtrW's
// errors: there a dialog keeps its procedure and its answer, read for every message it handles.
inline LONG_PTR ReadExtraLongPtr(HWND handle, int index)
{
    std::lock_guard guard(Lock());
    Record* window = FindOrFail(handle);
    if (window == nullptr || !CheckExtraIndex<LONG_PTR>(*window, index))
        return 0;
    return ReadExtra<LONG_PTR>(*window, index);
}

// Copies into a caller's buffer of `size` units, always terminated; answers the units copied.
int CopyText(const std::u16string& text, LPWSTR buffer, int size);
// The text the window keeps, read under the lock without a copy of it (WindowAttributes.cpp):
// into a caller's buffer as CopyText does, or its length. Both set ERROR_INVALID_WINDOW_HANDLE
// and answer false when there is no such window.
bool CopyStoredText(HWND window, LPWSTR buffer, int size, int& copied);
bool StoredTextLength(HWND window, std::size_t& length);

} // namespace WindowTable
