/*
 * Converts points, rectangles and lengths between logical and device coordinates, and keeps the
 * map mode, extents and origins that decide the result. These values live in the context's
 * DcState. The GdiInternals functions work on a DcState handed to them and take no lock, while the
 * handle-based functions lock, look the context up and then read or change its state. A caller has
 * to leave MM_TEXT before setting extents, since SetExtent changes nothing in that mode.
 */
#include "platform/gdi/CoordinateMapping.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/MulDiv.h"
#include "platform/win32/LastError.h"

#include <algorithm>
#include <cstdlib>

using namespace GdiInternals;

namespace GdiInternals {

namespace {

// Device coordinates stay within this, so that no sum of them overflows.
constexpr long long kCoordinateLimit = 1 << 27;

int Clamped(long long value) { return static_cast<int>(std::clamp(value, -kCoordinateLimit, kCoordinateLimit)); }

// Works out value * to / from, rounded to the nearest integer with halves away from zero. `from`
// must not be 0, as it is the divisor.
int ScaleUnequal(long long value, int to, int from)
{
    const long long scaled = value * to; // |value| < 2^33 and |to| < 2^31: it fits
    const bool negative = (scaled < 0) != (from < 0);
    // Half the divisor is added to the magnitude and the sign put back afterwards, so both signs
    // round alike: 5 * 3 / 2 gives (15 + 1) / 2 = 8, and -5 gives -8.
    const long long magnitude = (std::llabs(scaled) + std::llabs(from) / 2) / std::llabs(from);
    return Clamped(negative ? -magnitude : magnitude);
}

// Mostly one to one (MM_TEXT): that takes no division and no call.
inline int Scale(long long value, int to, int from)
{
    return from == to ? Clamped(value) : ScaleUnequal(value, to, from);
}

// ToDevice's work, kept here so that ToDeviceRect takes it inline rather than through the
// library's exported entry.
POINT DeviceOf(const DcState& state, POINT logical)
{
    // The subtraction is widened first, since the difference of two ints may not fit an int. With
    // window origin 10, extents 3 over 2 and viewport origin 100, x = 15 gives 5 * 3 / 2, rounded
    // to 8, and so 108.
    return {Clamped(static_cast<long long>(Scale(static_cast<long long>(logical.x) - state.windowOrg.x, state.viewportExt.cx,
                                                 state.windowExt.cx)) +
                    state.viewportOrg.x),
            Clamped(static_cast<long long>(Scale(static_cast<long long>(logical.y) - state.windowOrg.y, state.viewportExt.cy,
                                                 state.windowExt.cy)) +
                    state.viewportOrg.y)};
}

} // namespace

POINT ToDevice(const DcState& state, POINT logical) { return DeviceOf(state, logical); }

POINT ToLogical(const DcState& state, POINT device)
{
    // The inverse of DeviceOf, with the origins and extents swapped. Both directions round, so a
    // round trip is not exact where the viewport extent is the smaller: several logical points
    // then share one device point.
    return {Clamped(static_cast<long long>(Scale(static_cast<long long>(device.x) - state.viewportOrg.x, state.windowExt.cx,
                                                 state.viewportExt.cx)) +
                    state.windowOrg.x),
            Clamped(static_cast<long long>(Scale(static_cast<long long>(device.y) - state.viewportOrg.y, state.windowExt.cy,
                                                 state.viewportExt.cy)) +
                    state.windowOrg.y)};
}

RECT ToDeviceRect(const DcState& state, const RECT& logical)
{
    // One to one from the origin, as a fresh context maps: each edge only keeps its limit.
    const bool plain = state.windowExt.cx == state.viewportExt.cx && state.windowExt.cy == state.viewportExt.cy &&
                       state.windowOrg.x == 0 && state.windowOrg.y == 0 && state.viewportOrg.x == 0 &&
                       state.viewportOrg.y == 0;
    if (plain) {
        const int left = Clamped(logical.left), right = Clamped(logical.right);
        const int top = Clamped(logical.top), bottom = Clamped(logical.bottom);
        return {std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    }
    // Extents of opposite sign flip an axis, so the mapped corners are sorted again to keep left
    // <= right and top <= bottom.
    const POINT a = DeviceOf(state, {logical.left, logical.top});
    const POINT b = DeviceOf(state, {logical.right, logical.bottom});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}

// Lengths leave the origins out, and the absolute value drops the sign that a flipped axis would
// give.
int ScaleX(const DcState& state, int length) { return std::abs(Scale(length, state.viewportExt.cx, state.windowExt.cx)); }
int ScaleY(const DcState& state, int length) { return std::abs(Scale(length, state.viewportExt.cy, state.windowExt.cy)); }
int UnscaleX(const DcState& state, int length)
{
    return std::abs(Scale(length, state.windowExt.cx, state.viewportExt.cx));
}
int UnscaleY(const DcState& state, int length)
{
    return std::abs(Scale(length, state.windowExt.cy, state.viewportExt.cy));
}

} // namespace GdiInternals

namespace {

DcRecord* Context(HDC dc) { return FindDc(dc); }

// MM_ISOTROPIC: the viewport extent shrinks on the axis of the larger scale, keeping its sign.
void KeepIsotropic(DcState& state)
{
    if (state.mapMode != MM_ISOTROPIC)
        return;
    // Cross-multiplying compares viewport / window for the two axes without dividing. Window 100 x
    // 100 with viewport 300 x 200 gives 30000 against 20000, so the x extent shrinks to 200 * 100
    // / 100 = 200.
    const long long xScale = static_cast<long long>(std::abs(state.viewportExt.cx)) * std::abs(state.windowExt.cy);
    const long long yScale = static_cast<long long>(std::abs(state.viewportExt.cy)) * std::abs(state.windowExt.cx);
    if (xScale > yScale) {
        const int cx = MulDiv(std::abs(state.viewportExt.cy), std::abs(state.windowExt.cx), std::abs(state.windowExt.cy));
        state.viewportExt.cx = state.viewportExt.cx < 0 ? -cx : cx;
    } else if (yScale > xScale) {
        const int cy = MulDiv(std::abs(state.viewportExt.cx), std::abs(state.windowExt.cy), std::abs(state.windowExt.cx));
        state.viewportExt.cy = state.viewportExt.cy < 0 ? -cy : cy;
    }
}

BOOL SetExtent(HDC dc, int x, int y, LPSIZE previous, SIZE DcState::*member)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr)
        return FALSE;
    // Filled in before the checks below, so the caller learns the current extent even when the new
    // one is ignored or refused.
    if (previous != nullptr)
        *previous = context->state.*member;
    if (context->state.mapMode == MM_TEXT)
        return TRUE;
    // An extent of 0 would become a divisor in Scale. MM_TEXT has already returned by now, so
    // there even 0 answers TRUE.
    if (x == 0 || y == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    context->state.*member = SIZE{x, y};
    // In MM_ISOTROPIC, setting the window extent can therefore change the viewport extent too. The
    // shrunk value is what gets stored, and a later call starts from it, not from the extent first
    // asked for.
    KeepIsotropic(context->state);
    return TRUE;
}

template <typename Value> BOOL Get(HDC dc, Value* out, Value DcState::*member)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr || out == nullptr)
        return FALSE;
    *out = context->state.*member;
    return TRUE;
}

// Sets or moves the origin that `member` picks. Unlike extents, origins can be changed in MM_TEXT
// as well.
BOOL SetOrigin(HDC dc, int x, int y, LPPOINT previous, POINT DcState::*member, bool offset)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr)
        return FALSE;
    // This refers to the stored origin itself, so `previous` has to be copied out before the
    // assignment below.
    POINT& origin = context->state.*member;
    if (previous != nullptr)
        *previous = origin;
    origin = offset ? POINT{origin.x + x, origin.y + y} : POINT{x, y};
    return TRUE;
}

} // namespace

int SetMapMode(HDC dc, int mode)
{
    if (mode != MM_TEXT && mode != MM_ISOTROPIC && mode != MM_ANISOTROPIC) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr)
        return 0;
    const int previous = context->state.mapMode;
    context->state.mapMode = mode;
    // SetExtent leaves extents alone in MM_TEXT, so the 1 : 1 scale has to be restored on entry.
    // The origins stay as they were, and the other modes start from whatever extents they find.
    if (mode == MM_TEXT) {
        context->state.windowExt = {1, 1};
        context->state.viewportExt = {1, 1};
    }
    return previous;
}

// Answers 0 when there is no such context, which SetMapMode never stores as a mode.
int GetMapMode(HDC dc)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    return context == nullptr ? 0 : context->state.mapMode;
}

BOOL SetWindowExtEx(HDC dc, int x, int y, LPSIZE previous) { return SetExtent(dc, x, y, previous, &DcState::windowExt); }
BOOL SetViewportExtEx(HDC dc, int x, int y, LPSIZE previous)
{
    return SetExtent(dc, x, y, previous, &DcState::viewportExt);
}
BOOL GetWindowExtEx(HDC dc, LPSIZE extent) { return Get(dc, extent, &DcState::windowExt); }
BOOL GetViewportExtEx(HDC dc, LPSIZE extent) { return Get(dc, extent, &DcState::viewportExt); }
BOOL SetWindowOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return SetOrigin(dc, x, y, previous, &DcState::windowOrg, false);
}
BOOL SetViewportOrgEx(HDC dc, int x, int y, LPPOINT previous)
{
    return SetOrigin(dc, x, y, previous, &DcState::viewportOrg, false);
}
// The offset is in device units: it is added to the viewport origin without scaling.
BOOL OffsetViewportOrgEx(HDC dc, int dx, int dy, LPPOINT previous)
{
    return SetOrigin(dc, dx, dy, previous, &DcState::viewportOrg, true);
}
BOOL GetWindowOrgEx(HDC dc, LPPOINT origin) { return Get(dc, origin, &DcState::windowOrg); }
BOOL GetViewportOrgEx(HDC dc, LPPOINT origin) { return Get(dc, origin, &DcState::viewportOrg); }

// Converts the points in place, holding the lock throughout so that they share one mapping. A
// count of 0 or less converts nothing and answers TRUE, even with null `points`.
BOOL LPtoDP(HDC dc, LPPOINT points, int count)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr || (points == nullptr && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToDevice(context->state, points[i]);
    return TRUE;
}

BOOL DPtoLP(HDC dc, LPPOINT points, int count)
{
    auto lock = Lock();
    DcRecord* context = Context(dc);
    if (context == nullptr || (points == nullptr && count > 0))
        return FALSE;
    for (int i = 0; i < count; ++i)
        points[i] = ToLogical(context->state, points[i]);
    return TRUE;
}
