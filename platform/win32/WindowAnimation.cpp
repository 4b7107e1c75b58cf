/*
 * Plays an animation as a wait followed by a show or hide, and remembers what was played.
 * AnimateWindow checks its arguments, sleeps, changes the window and then appends a record to one
 * process-wide log, from which AnimationsOf copies a window's records. Both reach the log under
 * its mutex.
 */
#include "platform/win32/WindowAnimation.h"

#include "platform/win32/Clock.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"

#include <map>
#include <mutex>

namespace {

struct Log {
    std::mutex lock;
    std::map<HWND, std::vector<PlatformWindows::Animation>> byWindow;
};

Log& TheLog()
{
    static Log log;
    return log;
}

// Locked. Handle values never come back soon, so the entries of gone windows only need
// dropping now and then.
void DropGone(Log& log)
{
    for (auto entry = log.byWindow.begin(); entry != log.byWindow.end();) {
        if (IsWindow(entry->first))
            ++entry;
        else
            entry = log.byWindow.erase(entry);
    }
}

} // namespace

BOOL AnimateWindow(HWND window, DWORD timeMs, DWORD flags)
{
    if (!IsWindow(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    const bool hide = (flags & AW_HIDE) != 0;
    const bool visible = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_VISIBLE) != 0;
    const bool blend = (flags & AW_BLEND) != 0;
    // Hiding needs a visible window and showing a hidden one. AW_HIDE on a hidden window compares
    // true with false and stops here, before the wait.
    if (hide != visible)
        return FALSE;
    if (blend && ((flags & (AW_CENTER | AW_SLIDE)) != 0 ||
                  (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) != 0)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    Sleep(timeMs);
    ShowWindow(window, hide ? SW_HIDE : ((flags & AW_ACTIVATE) != 0 ? SW_SHOW : SW_SHOWNA));
    Log& log = TheLog();
    // Taken only after the wait and ShowWindow, so neither runs with the log locked.
    std::lock_guard<std::mutex> guard(log.lock);
    DropGone(log);
    log.byWindow[window].push_back({flags, timeMs});
    return TRUE;
}

namespace PlatformWindows {

std::vector<Animation> AnimationsOf(HWND window)
{
    Log& log = TheLog();
    std::lock_guard<std::mutex> guard(log.lock);
    // A gone window can keep its entries until the next AnimateWindow drops them, so it is tested
    // here too.
    if (!IsWindow(window))
        return {};
    auto found = log.byWindow.find(window);
    return found != log.byWindow.end() ? found->second : std::vector<Animation>{};
}

} // namespace PlatformWindows
