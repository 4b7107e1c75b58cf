// Theme data of one theme class for one window, opened on first use and kept until closed, so
// that a control opens its theme once rather than on every paint.
#pragma once

#include "base/String.h"
#include "platform/uxtheme/UxTheme.h"

namespace WTL {

class ThemeDataHolder {
public:
    ThemeDataHolder(HWND window, LPCWSTR className);
    // Closes open theme data; a failure there is written to the error line, never thrown.
    ~ThemeDataHolder();
    ThemeDataHolder(const ThemeDataHolder&) = delete;
    ThemeDataHolder& operator=(const ThemeDataHolder&) = delete;

    // Opens the theme data when none is open. Throws XVYR ("Could not open theme data for the
    // given class: " and the class) when it cannot be opened; the next call tries again.
    HTHEME Get();
    // Throws XVYR ("Failed to close theme data.") when the library refuses; the handle is
    // forgotten either way, so that the next Get opens afresh.
    void Close();
    bool IsOpen() const noexcept { return mTheme != nullptr; }

private:
    HWND mWindow;
    VYR::String mClassName;
    HTHEME mTheme = nullptr;
};

} // namespace WTL
