// "msctls_progress32": a range (0 to 100 until set) and a position kept inside it. The three
// values are the window's extra values.
#include "platform/win32/BuiltInControls.h"

#include "platform/win32/ControlPainting.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <cstring>
#include <mutex>

namespace BuiltInControls {
namespace {

constexpr int kLow = 0;
constexpr int kHigh = sizeof(LONG_PTR);
constexpr int kPosition = 2 * sizeof(LONG_PTR);
constexpr int kDefaultHigh = 100;

int Read(HWND bar, int slot)
{
    return static_cast<int>(GetWindowLongPtrW(bar, slot));
}

// The bar's three values read and written under one lock: a running schedule sets the
// position every second. Answers false, leaving everything as it was, for a window without
// the values (the general path below tells it as Windows does).
bool SetPositionDirectly(HWND bar, LONGLONG position, int& previous)
{
    std::lock_guard guard(WindowTable::Lock());
    WindowTable::Record* window = WindowTable::Find(bar);
    if (window == nullptr || window->extra.size() < kPosition + sizeof(LONG_PTR))
        return false;
    auto read = [window](int slot) {
        LONG_PTR value = 0;
        std::memcpy(&value, window->extra.data() + slot, sizeof value);
        return static_cast<int>(value);
    };
    const int low = read(kLow);
    const int high = read(kHigh);
    const auto clamped = static_cast<int>(std::clamp<LONGLONG>(position, std::min(low, high), std::max(low, high)));
    LONG_PTR stored = 0;
    std::memcpy(&stored, window->extra.data() + kPosition, sizeof stored);
    previous = static_cast<int>(stored);
    stored = clamped;
    std::memcpy(window->extra.data() + kPosition, &stored, sizeof stored);
    if (previous != clamped) {
        ++window->invalidations;
        WindowTable::InvalidateWhole(bar, *window, false);
    }
    return true;
}

// Answers the previous position.
int SetPosition(HWND bar, LONGLONG position)
{
    if (int previous = 0; SetPositionDirectly(bar, position, previous)) {
        SetLastError(ERROR_SUCCESS); // as setting the value through SetWindowLongPtrW leaves it
        return previous;
    }
    const int low = Read(bar, kLow);
    const int high = Read(bar, kHigh);
    const auto clamped = static_cast<int>(std::clamp<LONGLONG>(position, std::min(low, high), std::max(low, high)));
    const auto previous = static_cast<int>(SetWindowLongPtrW(bar, kPosition, clamped));
    if (previous != clamped)
        InvalidateRect(bar, nullptr, TRUE);
    return previous;
}

// Answers the previous range, 16 bits each, as Windows does.
LRESULT SetRange(HWND bar, int low, int high)
{
    const int previousLow = Read(bar, kLow);
    const int previousHigh = Read(bar, kHigh);
    SetWindowLongPtrW(bar, kLow, low);
    SetWindowLongPtrW(bar, kHigh, high);
    SetPosition(bar, Read(bar, kPosition));
    InvalidateRect(bar, nullptr, TRUE);
    return MAKELRESULT(static_cast<WORD>(previousLow), static_cast<WORD>(previousHigh));
}

void Draw(HWND window, HDC dc)
{
    const ControlPainting::DrawingState bar = ControlPainting::ReadDrawingState(window, {kLow, kHigh, kPosition});
    PaintProgress(dc, bar.style, bar.client, static_cast<int>(bar.values[0]), static_cast<int>(bar.values[1]),
                  static_cast<int>(bar.values[2]));
}

} // namespace

LRESULT CALLBACK ProgressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_NCCREATE:
        SetWindowLongPtrW(window, kHigh, kDefaultHigh);
        break;
    case PBM_SETRANGE:
        return SetRange(window, LOWORD(static_cast<DWORD_PTR>(lParam)), HIWORD(static_cast<DWORD_PTR>(lParam)));
    case PBM_SETRANGE32:
        return SetRange(window, static_cast<int>(wParam), static_cast<int>(lParam));
    case PBM_GETRANGE:
        if (auto* range = reinterpret_cast<PBRANGE*>(lParam)) {
            range->iLow = Read(window, kLow);
            range->iHigh = Read(window, kHigh);
        }
        return Read(window, wParam ? kLow : kHigh);
    case PBM_SETPOS:
        return SetPosition(window, static_cast<int>(wParam));
    case PBM_DELTAPOS:
        return SetPosition(window, LONGLONG{Read(window, kPosition)} + static_cast<int>(wParam));
    case PBM_GETPOS:
        return Read(window, kPosition);
    case WM_ERASEBKGND:
    case WM_PAINT:
        return ControlPainting::PaintCycle(window, message, Draw);
    default:
        break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

} // namespace BuiltInControls
