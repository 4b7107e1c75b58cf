/*
 * Serves position queries and seeks within unwritten bytes by moving the put pointer; other seeks
 * go to the base, which flushes first.
 */
#include "base/StorageOutStreamBuf.h"

#include <algorithm>

namespace VYR {

StorageOutStreamBuf::pos_type StorageOutStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                           std::ios_base::openmode which)
{
    if (!IsOpen())
        return pos_type(off_type(-1));
    const LONG put = PutOffset();
    if (offset == 0 && direction == std::ios_base::cur)
        return pos_type(off_type(StreamPosition() + put));
    if (direction == std::ios_base::beg || direction == std::ios_base::cur) {
        // Raised before the pointer moves back: sync writes up to the mark.
        SetHighMark(std::max(HighMark(), put));
        const LONGLONG target = direction == std::ios_base::beg ? offset : StreamPosition() + put + offset;
        if (target >= StreamPosition() && target <= StreamPosition() + HighMark()) {
            // With stream position 100 and 50 bytes put, seeking to 110 bumps by -40.
            if (pbase() != nullptr)
                pbump(static_cast<int>(target - StreamPosition() - put));
            return pos_type(off_type(target));
        }
    }
    return StorageStreamBuf::seekoff(offset, direction, which);
}

} // namespace VYR
