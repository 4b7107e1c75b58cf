/*
 * Implements the rectangle helpers as plain arithmetic on the caller's RECT, with no shared state.
 * Each pointer is checked before use, so a null one answers FALSE, except in IsRectEmpty, which
 * counts null as empty. IsRectEmpty also decides which results and sources IntersectRect and
 * UnionRect treat as empty.
 */
#include "platform/win32/Rectangles.h"

#include <algorithm>

BOOL SetRect(LPRECT rect, int left, int top, int right, int bottom)
{
    if (rect == nullptr)
        return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

BOOL SetRectEmpty(LPRECT rect)
{
    return SetRect(rect, 0, 0, 0, 0);
}

BOOL CopyRect(LPRECT destination, const RECT* source)
{
    if (destination == nullptr || source == nullptr)
        return FALSE;
    *destination = *source;
    return TRUE;
}

BOOL OffsetRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left += dx;
    rect->right += dx;
    rect->top += dy;
    rect->bottom += dy;
    return TRUE;
}

// Each edge moves by the full amount, so a width changes by twice dx. Shrinking too far crosses
// the edges instead of stopping: 0 to 10 inflated by -6 becomes 6 to 4, which IsRectEmpty reports
// as empty.
BOOL InflateRect(LPRECT rect, int dx, int dy)
{
    if (rect == nullptr)
        return FALSE;
    rect->left -= dx;
    rect->right += dx;
    rect->top -= dy;
    rect->bottom += dy;
    return TRUE;
}

BOOL IsRectEmpty(const RECT* rect)
{
    return rect == nullptr || rect->left >= rect->right || rect->top >= rect->bottom;
}

BOOL IntersectRect(LPRECT destination, const RECT* first, const RECT* second)
{
    if (destination == nullptr || first == nullptr || second == nullptr)
        return FALSE;
    // Built apart from the destination, which may therefore be one of the sources. Spans 0 to 10
    // and 20 to 30 give left 20 and right 10, so crossed edges show that nothing is shared.
    const RECT both{std::max(first->left, second->left), std::max(first->top, second->top),
                    std::min(first->right, second->right), std::min(first->bottom, second->bottom)};
    if (IsRectEmpty(&both)) {
        *destination = RECT{};
        return FALSE;
    }
    *destination = both;
    return TRUE;
}

BOOL UnionRect(LPRECT destination, const RECT* first, const RECT* second)
{
    if (destination == nullptr || first == nullptr || second == nullptr)
        return FALSE;
    if (IsRectEmpty(first) && IsRectEmpty(second)) {
        *destination = RECT{};
        return FALSE;
    }
    // Without this an empty rectangle at the origin would stretch the union to 0,0.
    if (IsRectEmpty(first)) {
        *destination = *second;
        return TRUE;
    }
    if (IsRectEmpty(second)) {
        *destination = *first;
        return TRUE;
    }
    *destination = RECT{std::min(first->left, second->left), std::min(first->top, second->top),
                        std::max(first->right, second->right), std::max(first->bottom, second->bottom)};
    return TRUE;
}

BOOL EqualRect(const RECT* first, const RECT* second)
{
    return first != nullptr && second != nullptr && first->left == second->left && first->top == second->top &&
           first->right == second->right && first->bottom == second->bottom;
}

// Left and top edges count as inside, right and bottom do not, so adjoining rectangles never both
// claim a point.
BOOL PtInRect(const RECT* rect, POINT point)
{
    return rect != nullptr && point.x >= rect->left && point.x < rect->right && point.y >= rect->top &&
           point.y < rect->bottom;
}
