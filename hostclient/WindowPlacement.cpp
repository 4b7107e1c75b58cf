#include "hostclient/WindowPlacement.h"

#include "platform/win32/Monitor.h"
#include "platform/win32/SystemParameters.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace {

constexpr UINT kMoveFlags = SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOOWNERZORDER;
// No screen is wider or higher than this; a larger size is a damaged value.
constexpr long long kLargestSide = 0x7FFF;

bool HasUsableSize(const RECT& rect)
{
    const long long width = static_cast<long long>(rect.right) - rect.left;
    const long long height = static_cast<long long>(rect.bottom) - rect.top;
    return width > 0 && height > 0 && width <= kLargestSide && height <= kLargestSide;
}

owl::TRect NearestWorkArea(const owl::TRect& rect)
{
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    if (!GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
        return rect; // no monitor to pull towards: the rectangle stays
    return info.rcWork;
}

// The rectangle's size, centred on `area`.
owl::TRect CentredOn(const owl::TRect& rect, const owl::TRect& area)
{
    owl::TRect centred = rect;
    centred.MoveTo((area.left + area.right) / 2 - rect.Width() / 2, (area.top + area.bottom) / 2 - rect.Height() / 2);
    return centred;
}

BOOL MoveWindowTo(HWND window, const owl::TRect& rect)
{
    return SetWindowPos(window, nullptr, rect.left, rect.top, rect.Width(), rect.Height(), kMoveFlags);
}

} // namespace

void ClampRectToWorkArea(owl::TRect& rect)
{
    const owl::TRect work = NearestWorkArea(rect);
    // Bottom and right first, so that a rectangle too large for the work area ends on its
    // top-left corner.
    if (rect.bottom > work.bottom)
        rect.Offset(0, work.bottom - rect.bottom);
    if (rect.right > work.right)
        rect.Offset(work.right - rect.right, 0);
    if (rect.top < work.top)
        rect.Offset(0, work.top - rect.top);
    if (rect.left < work.left)
        rect.Offset(work.left - rect.left, 0);
}

BOOL PlaceWindow(WindowPlacement& placement, HWND window)
{
    placement.mReserved = 0;
    RECT screen{};
    // No window, no size to compare: the remembered rectangle stays as it is.
    if (!GetWindowRect(window, &screen))
        return FALSE;
    const owl::TRect current = screen;

    if (placement.mPlaced) {
        owl::TRect remembered = placement.mRect;
        ClampRectToWorkArea(remembered);
        if (remembered.Width() != current.Width() || remembered.Height() != current.Height())
            placement.mPlaced = false;
    }
    if (!placement.mPlaced) {
        owl::TRect centred = CentredOn(current, NearestWorkArea(current));
        ClampRectToWorkArea(centred);
        placement.mRect = centred;
        placement.mPlaced = true;
    }
    owl::TRect target = placement.mRect;
    ClampRectToWorkArea(target);
    return MoveWindowTo(window, target);
}

owl::TRect RectOnPresentMonitor(const owl::TRect& requested, const owl::TRect& current)
{
    owl::TRect rect = requested;
    if (!HasUsableSize(rect)) {
        if (!HasUsableSize(current))
            return current;
        // The corner may be as damaged as the size: it is pulled onto a monitor below.
        const long long left = std::clamp<long long>(requested.left, -kLargestSide * 16, kLargestSide * 16);
        const long long top = std::clamp<long long>(requested.top, -kLargestSide * 16, kLargestSide * 16);
        rect = current;
        rect.MoveTo(static_cast<LONG>(left), static_cast<LONG>(top));
    }
    if (MonitorFromRect(&rect, MONITOR_DEFAULTTONULL) == nullptr)
        rect = CentredOn(rect, NearestWorkArea(rect));
    ClampRectToWorkArea(rect);
    return rect;
}

void CenterOnParent(HWND window)
{
    RECT screen{};
    if (!GetWindowRect(window, &screen))
        return;
    RECT area{};
    if (HWND parent = GetParent(window))
        GetWindowRect(parent, &area);
    else
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    owl::TRect centred = CentredOn(screen, area);
    ClampRectToWorkArea(centred);
    MoveWindowTo(window, centred);
}
