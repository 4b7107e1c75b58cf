// The non-client area. A window's procedure tells its client rectangle by WM_NCCALCSIZE when the
// window is made and whenever its size or frame changes; the window manager keeps the frame
// around it. Client coordinates, update regions, GetDC and mouse positions are the client
// area's; GetWindowDC and WM_NCPAINT the whole window's. DefWindowProcW leaves the client
// rectangle as the window's, so that a window without a frame is all client area.
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>

using WindowTable::Find;
using WindowTable::Lock;
using Window = WindowTable::Record;

namespace WindowTable {

void RecalculateFrame(HWND handle, bool frameChanged)
{
    RECT asked{};
    {
        std::lock_guard guard(Lock());
        const Window* window = Find(handle);
        if (window == nullptr)
            return;
        asked = window->rect;
    }
    RECT client = asked;
    SendMessageW(handle, WM_NCCALCSIZE, FALSE, reinterpret_cast<LPARAM>(&client));

    std::lock_guard guard(Lock());
    Window* window = Find(handle);
    if (window == nullptr)
        return;
    // A client rectangle reaching outside the window keeps to its edges.
    const LONG width = asked.right - asked.left;
    const LONG height = asked.bottom - asked.top;
    RECT frame{};
    frame.left = std::clamp<LONG>(client.left - asked.left, 0, width);
    frame.top = std::clamp<LONG>(client.top - asked.top, 0, height);
    frame.right = std::clamp<LONG>(asked.right - client.right, 0, width - frame.left);
    frame.bottom = std::clamp<LONG>(asked.bottom - client.bottom, 0, height - frame.top);
    const bool changed = frame.left != window->frame.left || frame.top != window->frame.top ||
                         frame.right != window->frame.right || frame.bottom != window->frame.bottom;
    window->frame = frame;
    if (changed || frameChanged) {
        window->frameDirty = true;
        InvalidateWhole(handle, *window, true);
    }
}

} // namespace WindowTable
