// The position value of a place in a data file, the one its comments are kept at: the block
// in the high 32 bits, the offset in the low ones, so that the end of one block and the start
// of the next stay apart.
#pragma once

#include "host/api/KymoDataPosition.h"

namespace Kymorex {

inline LONGLONG PositionValue(const KymoDataPosition& place)
{
    return static_cast<LONGLONG>((static_cast<ULONGLONG>(static_cast<ULONG>(place.block)) << 32) |
                                 static_cast<ULONG>(place.offset));
}

inline KymoDataPosition PlaceOf(LONGLONG value)
{
    const auto bits = static_cast<ULONGLONG>(value);
    return {static_cast<LONG>(static_cast<ULONG>(bits & 0xFFFFFFFFu)),
            static_cast<LONG>(static_cast<ULONG>(bits >> 32))};
}

} // namespace Kymorex
