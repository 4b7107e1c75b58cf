/*
 * Opens a window's theme data on the first Get, hands out the same handle until Close gives it
 * back, and closes what is left in the destructor. A null mTheme is the sign that nothing is open.
 */
#include "controls/ThemeDataHolder.h"

#include "base/XVYR.h"
#include "controls/UxThemeDLL.h"

namespace WTL {

ThemeDataHolder::ThemeDataHolder(HWND window, LPCWSTR className) : mWindow(window), mClassName(className) {}

ThemeDataHolder::~ThemeDataHolder()
{
    try {
        Close();
    } catch (const XVYR&) {
        // Already on the error line.
    }
}

HTHEME ThemeDataHolder::Get()
{
    if (mTheme == nullptr) {
        mTheme = VYRLinkingUtils::UxThemeDLL::OpenThemeData(mWindow, mClassName.c_str());
        if (mTheme == nullptr) {
            VYR::String message(u"Could not open theme data for the given class: ");
            message.Append(mClassName);
            message.Append(u".");
            throw XVYR(message);
        }
    }
    return mTheme;
}

void ThemeDataHolder::Close()
{
    if (mTheme == nullptr)
        return;
    HTHEME theme = mTheme;
    // Cleared before the library call, so that a failed close is not tried again by the
    // destructor.
    mTheme = nullptr;
    if (FAILED(VYRLinkingUtils::UxThemeDLL::CloseThemeData(theme)))
        throw XVYR(VYR::String(u"Failed to close theme data."));
}

} // namespace WTL
