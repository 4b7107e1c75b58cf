// The control classes every process has from the start. Their state lives in each window's
// extra bytes, and their text is kept by DefWindowProcW.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <span>

namespace BuiltInControls {

struct ClassInfo {
    LPCWSTR name;
    WNDPROC procedure;
    int windowExtra;
};

std::span<const ClassInfo> Classes();

LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK ProgressProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK StaticProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

inline constexpr int kButtonExtra = sizeof(LONG_PTR);
inline constexpr int kProgressExtra = 3 * sizeof(LONG_PTR);

} // namespace BuiltInControls
