// Update regions and the loop's painting. The loop paints when nothing else is due: its item
// steps back behind anything due now, as WM_PAINT comes after every posted message on Windows.
// In virtual time it paints when a run returns, and before a context of a window is handed out.
#include "platform/win32/WindowPaint.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/Regions.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowTable.h"

#include <array>
#include <cstddef>
#include <mutex>
#include <vector>

using WindowTable::Find;
using WindowTable::FindOrFail;
using WindowTable::Lock;
using WindowTable::TheManager;
using Window = WindowTable::Record;

namespace {

// Locked. The window and every parent above it have WS_VISIBLE.
bool Shows(const Window& window)
{
    for (const Window* level = &window; level != nullptr; level = Find(level->parent)) {
        if (!(level->style & WS_VISIBLE))
            return false;
    }
    return true;
}

bool HasFrame(const Window& window)
{
    return window.frame.left != 0 || window.frame.top != 0 || window.frame.right != 0 || window.frame.bottom != 0;
}

bool NeedsPaint(const Window& window)
{
    return window.update != nullptr || window.internalPaint || (window.frameDirty && HasFrame(window));
}


void PaintPass();

// How many windows are painting now: a context taken in their handlers starts no pass.
int gPainting = 0;

struct PaintingScope {
    PaintingScope() { ++gPainting; }
    ~PaintingScope() { --gPainting; }
    PaintingScope(const PaintingScope&) = delete;
    PaintingScope& operator=(const PaintingScope&) = delete;
};

// Locked. In virtual time nobody sees the screen while the loop races through the days: a run
// paints once as it returns, and whoever reads pixels in the middle takes a context or a
// snapshot, which paint first. Painting at every virtual second was most of a run's cost.
void SchedulePaint()
{
    WindowTable::Manager& manager = TheManager();
    if (manager.paintItem != 0)
        return;
    manager.paintItem = PlatformClock::IsVirtual() ? EventQueue::AtReturn(PaintPass) : EventQueue::Post(PaintPass);
}

// Locked. Update regions that painting emptied, kept for the next invalidation rather than
// deleted and made again: a status line's window is invalidated anew after every paint. They
// belong to the window table alone, which never hands them out, so a region kept with the one
// rectangle it holds still holds it when it is taken again.
constexpr std::size_t kSpareRegions = 4;

struct SpareRegion {
    HRGN region = nullptr;
    bool boxed = false; // the region is `box` alone
    RECT box{};
};

std::vector<SpareRegion>& SpareRegions()
{
    static auto* spare = new std::vector<SpareRegion>;
    return *spare;
}

// Locked. A region of the rectangle, a spare one if there is one; the caller owns it.
HRGN RegionOfRect(const RECT& rect)
{
    std::vector<SpareRegion>& spare = SpareRegions();
    // The window painted last time is mostly the one invalidated again, at the same size.
    for (auto kept = spare.begin(); kept != spare.end(); ++kept) {
        if (kept->boxed && kept->box.left == rect.left && kept->box.top == rect.top &&
            kept->box.right == rect.right && kept->box.bottom == rect.bottom) {
            HRGN region = kept->region;
            spare.erase(kept);
            return region;
        }
    }
    while (!spare.empty()) {
        HRGN region = spare.back().region;
        spare.pop_back();
        if (SetRectRgn(region, rect.left, rect.top, rect.right, rect.bottom))
            return region;
    }
    return CreateRectRgnIndirect(&rect);
}

// Locked. Done with an update region; `box`, when given, is the one rectangle it holds.
void Discard(HRGN region, const RECT* box = nullptr)
{
    std::vector<SpareRegion>& spare = SpareRegions();
    if (spare.size() < kSpareRegions)
        spare.push_back(SpareRegion{region, box != nullptr, box != nullptr ? *box : RECT{}});
    else
        DeleteObject(region);
}

// Locked. Drops an update region that became empty.
void DropIfEmpty(Window& window)
{
    RECT box{};
    if (window.update != nullptr && GetRgnBox(window.update, &box) == NULLREGION) {
        DeleteObject(window.update);
        window.update = nullptr;
    }
}

// Locked. The frame waits for WM_NCPAINT; the loop paints it when the window has one.
void MarkFrame(Window& window)
{
    window.frameDirty = true;
    if (HasFrame(window) && Shows(window))
        SchedulePaint();
}

// Locked. The update region covers the client area whole.
bool WhollyInvalid(const Window& window, const RECT& client)
{
    const RECT& whole = window.updateWhole;
    return window.update != nullptr && whole.right == client.right && whole.bottom == client.bottom &&
           whole.left == 0 && whole.top == 0;
}

// Locked. Adds `area` (client coordinates; null: the whole client area) to the update region.
void AddToUpdate(Window& window, HRGN area, bool erase)
{
    const RECT client = WindowTable::ClientArea(window);
    if (client.right <= 0 || client.bottom <= 0)
        return;
    if (area == nullptr) {
        // A status line invalidates its window every second: what is whole already stays so.
        const bool wholeAlready = WhollyInvalid(window, client);
        if (window.update == nullptr)
            window.update = RegionOfRect(client);
        else if (!wholeAlready)
            SetRectRgn(window.update, client.left, client.top, client.right, client.bottom);
        window.updateWhole = client;
    } else {
        HRGN part = CreateRectRgnIndirect(&client);
        CombineRgn(part, part, area, RGN_AND);
        if (window.update == nullptr)
            window.update = part;
        else {
            CombineRgn(window.update, window.update, part, RGN_OR);
            DeleteObject(part);
        }
        DropIfEmpty(window);
    }
    if (window.update == nullptr)
        return;
    window.erase = window.erase || erase;
    if (Shows(window))
        SchedulePaint();
}

// Locked. Takes `area` (null: everything) out of the update region.
void RemoveFromUpdate(Window& window, HRGN area)
{
    if (window.update == nullptr)
        return;
    window.updateWhole = RECT{};
    if (area == nullptr) {
        DeleteObject(window.update);
        window.update = nullptr;
    } else {
        CombineRgn(window.update, window.update, area, RGN_DIFF);
        DropIfEmpty(window);
    }
    if (window.update == nullptr)
        window.erase = false;
}

// Locked. Applies RedrawWindow's invalidating and validating flags to the window and, when
// `children`, to its children; `area` is in the window's client coordinates or null.
void Mark(HWND handle, HRGN area, UINT flags, bool allChildren)
{
    Window* window = Find(handle);
    if (window == nullptr)
        return;
    if (flags & RDW_INVALIDATE)
        AddToUpdate(*window, area, (flags & RDW_ERASE) != 0);
    if ((flags & RDW_INVALIDATE) && (flags & RDW_FRAME))
        MarkFrame(*window);
    if (flags & RDW_NOFRAME)
        window->frameDirty = false;
    if (flags & RDW_VALIDATE)
        RemoveFromUpdate(*window, area);
    if (flags & RDW_NOERASE)
        window->erase = false;
    if (flags & RDW_INTERNALPAINT) {
        window->internalPaint = true;
        if (Shows(*window))
            SchedulePaint();
    }
    if (flags & RDW_NOINTERNALPAINT)
        window->internalPaint = false;
    const bool children =
        allChildren || (!(flags & RDW_NOCHILDREN) && !(flags & RDW_VALIDATE) && !(window->style & WS_CLIPCHILDREN));
    if (!children)
        return;
    for (HWND child : std::vector<HWND>(window->children)) {
        const Window* record = Find(child);
        if (record == nullptr)
            continue;
        HRGN part = nullptr;
        if (area != nullptr) {
            part = CreateRectRgn(0, 0, 0, 0);
            CombineRgn(part, area, nullptr, RGN_COPY);
            OffsetRgn(part, -record->rect.left, -record->rect.top);
        }
        Mark(child, part, flags, allChildren);
        if (part != nullptr)
            DeleteObject(part);
    }
}

// Handles in the order they were added; taken back from the last. A paint pass lists every
// tree it walks and keeps the windows waiting for their turn in its walk: a dialog and its
// controls fit here without an allocation.
class HandleList {
public:
    bool Empty() const { return mCount == 0; }
    std::size_t Size() const { return mCount; }
    void Add(HWND handle)
    {
        if (mCount < mInline.size())
            mInline[mCount] = handle;
        else
            mMore.push_back(handle);
        ++mCount;
    }
    HWND operator[](std::size_t index) const
    {
        return index < mInline.size() ? mInline[index] : mMore[index - mInline.size()];
    }
    // The last one added, taken off the list.
    HWND TakeLast()
    {
        --mCount;
        if (mCount < mInline.size())
            return mInline[mCount];
        const HWND handle = mMore.back();
        mMore.pop_back();
        return handle;
    }

private:
    std::array<HWND, 32> mInline; // the first ones, read only as far as they were added
    std::vector<HWND> mMore;
    std::size_t mCount = 0;
};

// Locked. The window and its children, parents first and each level from the bottom of the
// z-order up, so that what lies on top is painted last. Every paint pass walks every tree: it
// walks without a call for each window.
void CollectTree(HWND handle, HandleList& order)
{
    HandleList pending; // the windows waiting for their turn, the last added first
    pending.Add(handle);
    while (!pending.Empty()) {
        const HWND next = pending.TakeLast();
        const Window* window = Find(next);
        if (window == nullptr)
            continue;
        order.Add(next);
        // The top of the z-order goes in first, to come out last.
        for (HWND child : window->children)
            pending.Add(child);
    }
}

// Locked. The window when PaintNow would send it anything, else null.
Window* WaitingForPaint(HWND handle)
{
    Window* window = Find(handle);
    // Most windows of a tree have nothing to paint: that is asked before the walk up the parents.
    return window != nullptr && NeedsPaint(*window) && Shows(*window) ? window : nullptr;
}

// What a paint takes from the window as it starts: whether the frame waits for WM_NCPAINT,
// and the count of validations, which tells afterwards whether the handler validated.
struct PaintStart {
    bool paintFrame = false;
    std::uint64_t validations = 0;
};

// Locked.
PaintStart StartPaint(Window& window)
{
    const PaintStart start{window.frameDirty && HasFrame(window), window.validations};
    window.frameDirty = false;
    return start;
}

// Sends WM_NCPAINT when the window's frame waits for painting, then WM_PAINT when the window
// has something to paint. A handler that validates nothing is taken to have painted, so that
// the loop does not ask it again for ever.
void PaintStarted(HWND handle, const PaintStart& start)
{
    const PaintingScope painting;
    if (start.paintFrame)
        SendMessageW(handle, WM_NCPAINT, 1, 0);
    {
        std::lock_guard guard(Lock());
        const Window* window = Find(handle);
        if (window == nullptr || (window->update == nullptr && !window->internalPaint))
            return;
    }
    SendMessageW(handle, WM_PAINT, 0, 0);
    std::lock_guard guard(Lock());
    if (Window* window = Find(handle); window != nullptr && window->validations == start.validations) {
        RemoveFromUpdate(*window, nullptr);
        window->internalPaint = false;
    }
}

// Paints the window when it shows and has something to paint.
void PaintNow(HWND handle)
{
    PaintStart start;
    {
        std::lock_guard guard(Lock());
        Window* window = WaitingForPaint(handle);
        if (window == nullptr)
            return;
        start = StartPaint(*window);
    }
    PaintStarted(handle, start);
}

void PaintTree(HWND handle)
{
    HandleList order;
    {
        std::lock_guard guard(Lock());
        CollectTree(handle, order);
    }
    for (std::size_t next = 0; next < order.Size(); ++next) {
        PaintStart start;
        {
            // The windows with nothing to paint are passed under one lock: as each is asked in
            // turn, what a window painted before them did is seen.
            std::lock_guard guard(Lock());
            Window* window = nullptr;
            while (next < order.Size() && (window = WaitingForPaint(order[next])) == nullptr)
                ++next;
            if (window == nullptr)
                return;
            start = StartPaint(*window);
        }
        PaintStarted(order[next], start);
    }
}

void PaintPass()
{
    HandleList topLevel;
    {
        std::lock_guard guard(Lock());
        WindowTable::Manager& manager = TheManager();
        manager.paintItem = 0;
        if (!PlatformClock::IsVirtual()) {
            const PlatformClock::Microseconds next = EventQueue::NextDue();
            if (next >= 0 && next <= PlatformClock::NowUtc()) {
                SchedulePaint();
                return;
            }
        }
        for (HWND window : manager.topLevel)
            topLevel.Add(window);
    }
    for (std::size_t index = 0; index < topLevel.Size(); ++index)
        PaintTree(topLevel[index]);
}

// Sends WM_ERASEBKGND when the window's background waits for it, with a context clipped to
// the update region.
void EraseNow(HWND handle)
{
    HDC dc = nullptr;
    {
        std::lock_guard guard(Lock());
        Window* window = Find(handle);
        if (window == nullptr || !window->erase || window->update == nullptr || !Shows(*window))
            return;
        window->erase = false;
        dc = WindowTable::MakeWindowDC(handle, *window, window->update, DCX_INTERSECTRGN);
    }
    if (dc == nullptr)
        return;
    SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
    ReleaseDC(handle, dc);
}

// A region of the rectangle, null for a null one; the caller deletes it.
HRGN RegionOf(const RECT* rect)
{
    return rect == nullptr ? nullptr : CreateRectRgnIndirect(rect);
}

// Invalidates the window or, for a null one, every top-level window; counts the call.
BOOL Invalidate(HWND handle, HRGN area, BOOL erase)
{
    const UINT flags = RDW_INVALIDATE | (erase ? RDW_ERASE : 0);
    std::lock_guard guard(Lock());
    if (handle == nullptr) {
        for (HWND topLevel : std::vector<HWND>(TheManager().topLevel)) {
            ++Find(topLevel)->invalidations;
            Mark(topLevel, area, flags, true);
        }
        return TRUE;
    }
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    ++window->invalidations;
    Mark(handle, area, flags, false);
    return TRUE;
}

BOOL Validate(HWND handle, HRGN area)
{
    std::lock_guard guard(Lock());
    Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    ++window->validations;
    RemoveFromUpdate(*window, area);
    if (area == nullptr)
        window->internalPaint = false;
    return TRUE;
}

} // namespace

namespace WindowTable {

void InvalidateWhole(HWND, Record& window, bool erase)
{
    // Wholly invalid already, erasing as asked, and the loop's painting waits: nothing changes but
    // the frame's mark (a status line set every second ends here).
    if (TheManager().paintItem != 0 && (window.erase || !erase) && WhollyInvalid(window, ClientArea(window))) {
        window.frameDirty = true;
        return;
    }
    AddToUpdate(window, nullptr, erase);
    MarkFrame(window);
}

void InvalidateTree(HWND handle)
{
    Mark(handle, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME, true);
}

void FreePaintState(Record& window)
{
    RemoveFromUpdate(window, nullptr);
    if (window.shape != nullptr) {
        DeleteObject(window.shape);
        window.shape = nullptr;
    }
    window.pixels.reset();
    window.context.reset();
}

void PaintWhatWaits()
{
    {
        std::lock_guard guard(Lock());
        Manager& manager = TheManager();
        if (gPainting != 0 || manager.paintItem == 0 || !PlatformClock::IsVirtual())
            return;
        if (!EventQueue::Cancel(manager.paintItem))
            return;
        manager.paintItem = 0;
    }
    PaintPass();
}

void ForgetPaintingIfIdle()
{
    Manager& manager = TheManager();
    if (manager.paintItem == 0)
        return;
    for (ULONG_PTR value : manager.table.Values()) {
        if (NeedsPaint(*manager.table.Find(value)))
            return;
    }
    EventQueue::Cancel(manager.paintItem);
    manager.paintItem = 0;
}

HRGN TakeUpdate(Record& window, bool& erase)
{
    ++window.validations;
    erase = window.erase;
    // The window's own region goes to the painter rather than a copy of it.
    HRGN update = window.update != nullptr ? window.update : CreateRectRgn(0, 0, 0, 0);
    window.update = nullptr;
    RemoveFromUpdate(window, nullptr);
    window.erase = false;
    window.updateWhole = RECT{};
    window.internalPaint = false;
    return update;
}

} // namespace WindowTable

BOOL InvalidateRect(HWND handle, const RECT* rect, BOOL erase)
{
    HRGN area = RegionOf(rect);
    const BOOL done = Invalidate(handle, area, erase);
    if (area != nullptr)
        DeleteObject(area);
    return done;
}

BOOL InvalidateRgn(HWND handle, HRGN region, BOOL erase)
{
    return Invalidate(handle, region, erase);
}

BOOL ValidateRect(HWND handle, const RECT* rect)
{
    HRGN area = RegionOf(rect);
    const BOOL done = Validate(handle, area);
    if (area != nullptr)
        DeleteObject(area);
    return done;
}

BOOL ValidateRgn(HWND handle, HRGN region)
{
    return Validate(handle, region);
}

BOOL GetUpdateRect(HWND handle, LPRECT rect, BOOL erase)
{
    if (erase)
        EraseNow(handle);
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return FALSE;
    RECT box{};
    if (window->update != nullptr)
        GetRgnBox(window->update, &box);
    if (rect != nullptr)
        *rect = box;
    return window->update != nullptr ? TRUE : FALSE;
}

int GetUpdateRgn(HWND handle, HRGN region, BOOL erase)
{
    if (erase)
        EraseNow(handle);
    std::lock_guard guard(Lock());
    const Window* window = FindOrFail(handle);
    if (window == nullptr)
        return ERROR;
    if (window->update == nullptr)
        return SetRectRgn(region, 0, 0, 0, 0) ? NULLREGION : ERROR;
    return CombineRgn(region, window->update, nullptr, RGN_COPY);
}

BOOL UpdateWindow(HWND handle)
{
    if (!IsWindow(handle)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    PaintNow(handle);
    return TRUE;
}

BOOL RedrawWindow(HWND handle, const RECT* rect, HRGN region, UINT flags)
{
    HRGN area = region;
    if (area == nullptr)
        area = RegionOf(rect);
    const bool allChildren = (flags & RDW_ALLCHILDREN) != 0;
    std::vector<HWND> targets;
    {
        std::lock_guard guard(Lock());
        if (handle == nullptr) {
            targets = TheManager().topLevel;
        } else if (FindOrFail(handle) != nullptr) {
            targets.push_back(handle);
        }
        for (HWND target : targets)
            Mark(target, area, flags, allChildren || handle == nullptr);
    }
    if (area != nullptr && area != region)
        DeleteObject(area);
    if (handle != nullptr && targets.empty())
        return FALSE;
    for (HWND target : targets) {
        if (flags & RDW_UPDATENOW) {
            if (allChildren || handle == nullptr)
                PaintTree(target);
            else
                PaintNow(target);
        } else if (flags & RDW_ERASENOW) {
            EraseNow(target);
        }
    }
    return TRUE;
}

HDC BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    if (paint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    *paint = PAINTSTRUCT{};
    HDC dc = nullptr;
    bool erase = false;
    {
        std::lock_guard guard(Lock());
        Window* window = FindOrFail(handle);
        if (window == nullptr)
            return nullptr;
        // An update region that covers the client area whole has its bounds known; any other
        // is asked once, and the context is handed what the answer says.
        const bool whole = WhollyInvalid(*window, WindowTable::ClientArea(*window));
        const RECT wholeBox = window->updateWhole;
        HRGN update = WindowTable::TakeUpdate(*window, erase);
        const int kind = whole ? SIMPLEREGION : GetRgnBox(update, &paint->rcPaint);
        if (whole)
            paint->rcPaint = wholeBox;
        const bool boxed = kind == SIMPLEREGION || kind == NULLREGION;
        dc = WindowTable::MakeWindowDC(handle, *window, update, DCX_INTERSECTRGN, boxed ? &paint->rcPaint : nullptr);
        Discard(update, whole ? &wholeBox : nullptr);
    }
    if (dc == nullptr)
        return nullptr;
    paint->hdc = dc;
    paint->fErase = erase ? TRUE : FALSE;
    if (erase && SendMessageW(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) != 0)
        paint->fErase = FALSE;
    return dc;
}

BOOL EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (paint == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ReleaseDC(handle, paint->hdc);
    return TRUE;
}
