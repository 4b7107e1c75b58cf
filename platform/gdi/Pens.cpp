/*
 * Checks and normalises a pen's style, width and colour, then stores them as an object record
 * under the lock.
 */
#include "platform/gdi/Pens.h"

#include "platform/gdi/GdiInternals.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/LastError.h"

#include <algorithm>

using namespace GdiInternals;

HPEN CreatePen(int style, int width, COLORREF colour)
{
    if (style < PS_SOLID || style > PS_INSIDEFRAME) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto lock = Lock();
    ObjectRecord record;
    const bool patterned = style >= PS_DASH && style <= PS_DASHDOTDOT;
    // A dashed pen of width 5 is stored with width 1, a negative width as 0, and the colour loses
    // its high byte.
    record.data = PenRecord{style, patterned ? 1 : std::max(width, 0), colour & 0xFFFFFF};
    return reinterpret_cast<HPEN>(AddObject(OBJ_PEN, std::move(record)));
}

HPEN CreatePenIndirect(const LOGPEN* pen)
{
    if (pen == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A style too large for int turns negative in the cast, and CreatePen refuses it.
    return CreatePen(static_cast<int>(pen->lopnStyle), pen->lopnWidth.x, pen->lopnColor);
}
