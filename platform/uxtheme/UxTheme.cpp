/*
 * Implements the theme library's exports over ThemeParts. OpenThemeData makes a ThemeData and
 * records its address in a set guarded by one lock; the other exports that take a handle look it
 * up there first, so an unknown pointer is refused without being read. Once the class is known and
 * the arguments are checked, the drawing and measuring is done by ThemeParts or GDI. Changes made
 * to the caller's device context are undone before the return.
 */
#include "platform/uxtheme/UxTheme.h"

#include "platform/gdi/Brushes.h"
#include "platform/gdi/CoordinateMapping.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"
#include "platform/gdi/Text.h"
#include "platform/uxtheme/ThemeParts.h"
#include "platform/win32/LastError.h"
#include "platform/win32/VisualStyles.h"
#include "platform/win32/Window.h"

#include <algorithm>
#include <mutex>
#include <set>
#include <string_view>

using ThemeParts::ThemeClass;

namespace {

// What an HTHEME names.
struct ThemeData {
    ThemeClass themeClass;
    HWND window;
};

constexpr UINT kPrintClient = 0x0318; // WM_PRINTCLIENT
constexpr LPARAM kPrintClientArea = 0x4; // PRF_CLIENT

// Plain statics: they go when the library is unloaded, and nothing can reach them after that.
std::mutex& ThemeLock()
{
    static std::mutex lock;
    return lock;
}

// The handles now open. Hold ThemeLock for as long as the set, or a ThemeData found in it, is in
// use.
std::set<ThemeData*>& OpenThemes()
{
    static std::set<ThemeData*> themes;
    return themes;
}

// The class of an open theme handle; false for a handle of none.
bool ClassOfHandle(HTHEME theme, ThemeClass& themeClass)
{
    // The lock covers both the lookup and the read, since CloseThemeData on another thread could
    // delete the data in between. The class is copied out, so callers need neither the lock nor
    // the data afterwards.
    std::lock_guard guard(ThemeLock());
    auto* data = static_cast<ThemeData*>(theme);
    if (data == nullptr || OpenThemes().count(data) == 0)
        return false;
    themeClass = data->themeClass;
    return true;
}

// The checks every drawing export starts with.
HRESULT Check(HTHEME theme, HDC dc, int part, const void* rect, ThemeClass& themeClass)
{
    // The handle comes first because HasPart needs the class it yields. `rect` is only tested for
    // null, which lets GetThemeTextExtent pass its output pointer here.
    if (!ClassOfHandle(theme, themeClass))
        return E_HANDLE;
    if (dc == nullptr || rect == nullptr || !ThemeParts::HasPart(themeClass, part))
        return E_INVALIDARG;
    return S_OK;
}

} // namespace

extern "C" {

BOOL IsAppThemed() { return PlatformVisualStyles::AppThemed() ? TRUE : FALSE; }
BOOL IsThemeActive() { return IsAppThemed(); }

// Tries the names from left to right and opens the first one known. The names are not trimmed, so
// a space beside a semicolon counts as part of the name.
HTHEME OpenThemeData(HWND window, LPCWSTR classList)
{
    if (!PlatformVisualStyles::AppThemed() || classList == nullptr) {
        SetLastError(static_cast<DWORD>(E_PROP_ID_UNSUPPORTED));
        return nullptr;
    }
    std::u16string_view list(classList);
    while (!list.empty()) {
        // Without a semicolon, find answers npos and the minimum makes the rest of the list the
        // name. For "X;BUTTON", `end` is 1 and two characters go, leaving "BUTTON" with `end` 6.
        // The minimum at the end of the loop keeps the last step within the list, so the loop
        // ends.
        const std::size_t end = std::min(list.find(u';'), list.size());
        ThemeClass themeClass{};
        if (ThemeParts::ClassOf(list.substr(0, end), themeClass)) {
            auto* data = new ThemeData{themeClass, window};
            std::lock_guard guard(ThemeLock());
            OpenThemes().insert(data);
            return data;
        }
        list.remove_prefix(std::min(end + 1, list.size()));
    }
    SetLastError(static_cast<DWORD>(E_PROP_ID_UNSUPPORTED));
    return nullptr;
}

HRESULT CloseThemeData(HTHEME theme)
{
    std::lock_guard guard(ThemeLock());
    auto* data = static_cast<ThemeData*>(theme);
    // The data is deleted only if erase really removed it, so a pointer that is not in the set is
    // neither read nor freed.
    if (data == nullptr || OpenThemes().erase(data) == 0)
        return E_HANDLE;
    delete data;
    return S_OK;
}

HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    ThemeClass themeClass{};
    if (HRESULT checked = Check(theme, dc, part, rect, themeClass); FAILED(checked))
        return checked;
    // SaveDC and RestoreDC bracket the drawing so that the clip narrowed here does not outlast the
    // call.
    const int saved = SaveDC(dc);
    if (clip != nullptr)
        IntersectClipRect(dc, clip->left, clip->top, clip->right, clip->bottom);
    ThemeParts::Draw(themeClass, dc, part, state, *rect);
    RestoreDC(dc, saved);
    return S_OK;
}

// The context is ignored and `rect` may be null. TS_MIN answers 1 x 1 for every part; TS_TRUE and
// TS_DRAW both answer PartSize.
HRESULT GetThemePartSize(HTHEME theme, HDC, int part, int state, const RECT* rect, THEMESIZE kind, SIZE* size)
{
    ThemeClass themeClass{};
    if (!ClassOfHandle(theme, themeClass))
        return E_HANDLE;
    if (size == nullptr || !ThemeParts::HasPart(themeClass, part) || kind < TS_MIN || kind > TS_DRAW)
        return E_INVALIDARG;
    *size = kind == TS_MIN ? SIZE{1, 1} : ThemeParts::PartSize(themeClass, part, state, rect);
    return S_OK;
}

HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC, int part, int state, const RECT* rect, HRGN* region)
{
    ThemeClass themeClass{};
    if (!ClassOfHandle(theme, themeClass))
        return E_HANDLE;
    if (rect == nullptr || region == nullptr || !ThemeParts::HasPart(themeClass, part))
        return E_INVALIDARG;
    *region = ThemeParts::Region(themeClass, part, state, *rect);
    // A null region means that GDI could not make one; the output is then null as well.
    return *region != nullptr ? S_OK : E_FAIL;
}

HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags, DWORD,
                      const RECT* rect)
{
    ThemeClass themeClass{};
    if (HRESULT checked = Check(theme, dc, part, rect, themeClass); FAILED(checked))
        return checked;
    if (text == nullptr)
        return E_INVALIDARG;
    const COLORREF oldColour = SetTextColor(dc, ThemeParts::TextColour(themeClass, part, state));
    const int oldMode = SetBkMode(dc, TRANSPARENT);
    // DrawTextW takes a rectangle it may write to, so it works on a copy and the caller's stays as
    // it was.
    RECT box = *rect;
    const int height = DrawTextW(dc, text, count, &box, flags);
    SetBkMode(dc, oldMode);
    SetTextColor(dc, oldColour);
    // DrawTextW answers 0 on failure, but empty text can also have no height, so 0 counts as an
    // error only when there was something to draw.
    return height != 0 || count == 0 || text[0] == 0 ? S_OK : E_FAIL;
}

HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int, LPCWSTR text, int count, DWORD flags,
                           const RECT* bounds, RECT* extent)
{
    ThemeClass themeClass{};
    if (HRESULT checked = Check(theme, dc, part, extent, themeClass); FAILED(checked))
        return checked;
    if (text == nullptr)
        return E_INVALIDARG;
    // Without bounds the box is as good as unlimited. With DT_WORDBREAK the width stays at 0x7FFF,
    // as it is where lines wrap; otherwise it starts at 0 and DT_CALCRECT widens it to the text.
    RECT box = bounds != nullptr ? *bounds : RECT{0, 0, 0x7FFF, 0x7FFF};
    if (bounds == nullptr && !(flags & DT_WORDBREAK))
        box.right = 0;
    DrawTextW(dc, text, count, &box, flags | DT_CALCRECT);
    *extent = box;
    return S_OK;
}

HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect)
{
    RECT own{};
    if (dc == nullptr || !GetWindowRect(window, &own))
        return E_INVALIDARG;
    // In the child's coordinates: a child of 80 x 25 with a null `rect` gives (0, 0, 80, 25).
    const RECT area = rect != nullptr ? *rect : RECT{0, 0, own.right - own.left, own.bottom - own.top};
    const bool child = (static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)) & WS_CHILD) != 0;
    HWND parent = child ? GetParent(window) : nullptr; // a pop-up's owner lies elsewhere
    LRESULT painted = 0;
    if (parent != nullptr) {
        RECT outer{};
        GetWindowRect(parent, &outer);
        // The parent paints in its own client coordinates, so its origin moves to where it lies.
        const int saved = SaveDC(dc);
        // Clipped before the origin moves, while `area` still means the child's coordinates. The
        // clip is kept in device units, so the shift below does not carry it along.
        IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
        // With the parent at (100, 100) on the screen and the child at (130, 120), the shift is
        // (-30, -20): what the parent paints at (30, 20) lands on the child's (0, 0).
        OffsetViewportOrgEx(dc, outer.left - own.left, outer.top - own.top, nullptr);
        painted = SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
        SendMessageW(parent, kPrintClient, reinterpret_cast<WPARAM>(dc), kPrintClientArea);
        RestoreDC(dc, saved);
    }
    // Only the answer to WM_ERASEBKGND is looked at. With no parent to ask, it stays 0 and the
    // area gets the plain face colour. The origin is already restored here, so `area` fits again,
    // and the system's brush is not ours to delete.
    if (painted == 0)
        FillRect(dc, &area, GetSysColorBrush(COLOR_3DFACE));
    return S_OK;
}

} // extern "C"
