// Window regions: the shape a window shows in and is hit in, owned by the window.
#include "platform/win32/WindowPaint.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <mutex>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;

// On success the window owns `region` and the caller must no longer delete it; on 0 it stays the
// caller's. A null region takes the shape away.
int SetWindowRgn(HWND handle, HRGN region, BOOL redraw)
{
    if (region != nullptr && GetObjectType(region) != OBJ_REGION) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    HRGN previous = nullptr;
    {
        std::lock_guard guard(Lock());
        WindowTable::Record* window = FindOrFail(handle);
        if (window == nullptr)
            return 0;
        previous = window->shape;
        window->shape = region;
        if (redraw) {
            // What the old shape covered shows the parent again.
            if (WindowTable::Record* parent = Find(window->parent))
                WindowTable::InvalidateWhole(window->parent, *parent, true);
            WindowTable::InvalidateTree(handle);
        }
    }
    // Deleted only after the swap, when the record no longer refers to it. Setting the region the
    // window already has must not delete it.
    if (previous != nullptr && previous != region)
        DeleteObject(previous);
    return 1;
}

// Copies the shape into a region the caller has already made. The lock keeps SetWindowRgn from
// swapping the shape out and deleting it during the copy.
int GetWindowRgn(HWND handle, HRGN region)
{
    std::lock_guard guard(Lock());
    const WindowTable::Record* window = FindOrFail(handle);
    if (window == nullptr || region == nullptr)
        return ERROR;
    if (window->shape == nullptr)
        return ERROR;
    return CombineRgn(region, window->shape, nullptr, RGN_COPY);
}
