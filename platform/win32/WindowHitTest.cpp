// Which window lies under a point: the deepest visible, enabled one whose rectangle and region
// hold it, unless it answers WM_NCHITTEST with HTTRANSPARENT, when what lies below it is asked.
#include "platform/win32/MouseInput.h"

#include "platform/gdi/Regions.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <algorithm>
#include <mutex>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using Window = WindowTable::Record;

namespace {

// Windows that answered HTTRANSPARENT are looked through; more than this many in one search
// would be a window tree no one builds.
constexpr int kMaxTransparent = 64;

// Each coordinate keeps only its low 16 bits, x in the low word and y in the high one. The point
// (-5, 10) becomes the words 0xFFFB and 0x000A, so a receiver has to read them back as signed
// shorts to get -5 again.
LPARAM PackPoint(POINT point)
{
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}

bool Skipped(const std::vector<HWND>& skipped, HWND window)
{
    return std::find(skipped.begin(), skipped.end(), window) != skipped.end();
}

// Locked. The deepest window under the point at or below `handle`, or null.
HWND Deepest(HWND handle, POINT screen, const std::vector<HWND>& skipped)
{
    const Window* window = Find(handle);
    if (window == nullptr || !(window->style & WS_VISIBLE) || !WindowTable::Covers(*window, screen))
        return nullptr;
    // Children stand topmost first, so the first hit is the one in front.
    for (HWND child : window->children) {
        const Window* record = Find(child);
        // Passing over a skipped child drops its whole subtree. It was found only because nothing
        // beneath it qualified, so there was nothing further to ask there.
        if (record == nullptr || (record->style & WS_DISABLED) || Skipped(skipped, child))
            continue;
        if (HWND found = Deepest(child, screen, skipped))
            return found;
    }
    // Reached with a skipped handle only for a top-level window, since skipped children never get
    // this far. Null lets the caller go on to the top-level window behind.
    return Skipped(skipped, handle) ? nullptr : handle;
}

} // namespace

namespace WindowTable {

// Locked, as it walks the parents. A child's rectangle counts from its parent's client area, so
// each parent adds its frame too: a child at left 10 in a window at left 100 with a frame of 4
// starts at 114.
POINT ScreenOrigin(const Record& window)
{
    LONGLONG x = window.rect.left;
    LONGLONG y = window.rect.top;
    for (const Record* parent = Find(window.parent); parent != nullptr; parent = Find(parent->parent)) {
        x += parent->rect.left + parent->frame.left;
        y += parent->rect.top + parent->frame.top;
    }
    return {static_cast<LONG>(x), static_cast<LONG>(y)};
}

bool Covers(const Record& window, POINT screen)
{
    const POINT origin = ScreenOrigin(window);
    // Widened before subtracting, so that a point and an origin far apart cannot overflow a LONG.
    const LONGLONG x = LONGLONG{screen.x} - origin.x;
    const LONGLONG y = LONGLONG{screen.y} - origin.y;
    // The right and bottom edges are outside: a window 50 wide holds x from 0 to 49.
    if (x < 0 || y < 0 || x >= window.rect.right - window.rect.left || y >= window.rect.bottom - window.rect.top)
        return false;
    return window.shape == nullptr || PtInRegion(window.shape, static_cast<int>(x), static_cast<int>(y));
}

} // namespace WindowTable

// Searches under the lock but asks with it released, since the window's procedure runs then and
// may change the tree. That is why each round starts again from the top instead of going on from
// the last window.
HWND WindowFromPoint(POINT point)
{
    std::vector<HWND> skipped;
    for (int round = 0; round <= kMaxTransparent; ++round) {
        HWND found = nullptr;
        {
            std::lock_guard guard(Lock());
            for (HWND topLevel : WindowTable::TheManager().topLevel) {
                found = Deepest(topLevel, point, skipped);
                if (found != nullptr)
                    break;
            }
        }
        if (found == nullptr)
            return nullptr;
        if (SendMessageW(found, WM_NCHITTEST, 0, PackPoint(point)) != HTTRANSPARENT)
            return found;
        skipped.push_back(found);
    }
    // Reached after kMaxTransparent + 1 windows have answered HTTRANSPARENT.
    return nullptr;
}

// Looks at direct children only. Gives null for a point outside the parent, and the parent itself
// when no child is left after the flags.
HWND ChildWindowFromPointEx(HWND parent, POINT point, UINT flags)
{
    std::vector<HWND> children;
    POINT screen{};
    {
        std::lock_guard guard(Lock());
        const Window* window = FindOrFail(parent);
        if (window == nullptr)
            return nullptr;
        const POINT origin = WindowTable::ScreenOrigin(*window);
        screen = {origin.x + point.x, origin.y + point.y};
        if (point.x < 0 || point.y < 0 || point.x >= window->rect.right - window->rect.left ||
            point.y >= window->rect.bottom - window->rect.top)
            return nullptr;
        for (HWND child : window->children) {
            const Window* record = Find(child);
            if (record == nullptr || !WindowTable::Covers(*record, screen))
                continue;
            if ((flags & CWP_SKIPINVISIBLE) && !(record->style & WS_VISIBLE))
                continue;
            if ((flags & CWP_SKIPDISABLED) && (record->style & WS_DISABLED))
                continue;
            // Collected in z-order under the lock, because WM_NCHITTEST below has to be sent
            // without it.
            children.push_back(child);
        }
    }
    for (HWND child : children) {
        if ((flags & CWP_SKIPTRANSPARENT) && SendMessageW(child, WM_NCHITTEST, 0, PackPoint(screen)) == HTTRANSPARENT)
            continue;
        return child;
    }
    return parent;
}

HWND ChildWindowFromPoint(HWND parent, POINT point)
{
    // CWP_ALL sets no skip flag, so hidden, disabled and transparent children count as well.
    return ChildWindowFromPointEx(parent, point, CWP_ALL);
}
