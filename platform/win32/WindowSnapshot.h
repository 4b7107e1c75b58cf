// Snapshots of windows, so that a person can look at a panel, a balloon or a button and a test
// can check its pixels.
#pragma once

#include "platform/gdi/Surface.h"
#include "platform/win32/WinTypes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace PlatformWindows {

// A window's pixels: 0xAARRGGBB, rows top first.
struct WindowPicture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    Surface View() { return Surface{pixels.data(), width, height, width}; }
    std::uint32_t At(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x] & 0xFFFFFF; }
};

// Paints the window and its children anew (parents first, each level in z-order) and copies
// what shows of them; outside the window's region, and its parents', lies the desktop's
// colour. False with the reason in `error` for no window or one that does not show.
bool SnapshotWindow(HWND window, WindowPicture& picture, std::string& error);
// The same, written to a PNG file.
bool WriteWindowPng(HWND window, const std::string& path, std::string& error);

} // namespace PlatformWindows
