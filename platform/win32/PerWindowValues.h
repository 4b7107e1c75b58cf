// A value for each window of one kind, kept beside the window table under its own lock. Values go
// in and out as copies, so that no handler holds the lock while it sends a message.
// Not for use outside platform/win32.
#pragma once

#include "platform/win32/WinTypes.h"

#include <mutex>
#include <unordered_map>

template <class Value> class PerWindowValues {
public:
    // The window's value copied into `found`; false, leaving it alone, for a window without one.
    bool Find(HWND window, Value& found)
    {
        std::lock_guard guard(mLock);
        auto entry = mByWindow.find(window);
        if (entry == mByWindow.end())
            return false;
        found = entry->second;
        return true;
    }
    // Sets the window's value, in place of any it had.
    void Store(HWND window, const Value& value)
    {
        std::lock_guard guard(mLock);
        mByWindow[window] = value;
    }
    // Runs `change` on the window's value under the lock; false, running nothing, without one.
    template <class Change> bool Update(HWND window, Change&& change)
    {
        std::lock_guard guard(mLock);
        auto entry = mByWindow.find(window);
        if (entry == mByWindow.end())
            return false;
        change(entry->second);
        return true;
    }
    void Forget(HWND window)
    {
        std::lock_guard guard(mLock);
        mByWindow.erase(window);
    }

private:
    std::mutex mLock;
    std::unordered_map<HWND, Value> mByWindow;
};
