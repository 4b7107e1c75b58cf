/*
 * Answers position queries and seeks within the get area by moving the read pointer alone, and
 * leaves other targets, and seeks from the end, to the base class.
 */
#include "base/StorageInStreamBuf.h"

namespace VYR {

StorageInStreamBuf::pos_type StorageInStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                         std::ios_base::openmode which)
{
    if (!IsOpen())
        return pos_type(off_type(-1));
    // Unread units do not count as consumed: a stream position of 1024 with 1000 units unread
    // gives 24.
    const LONGLONG logical = StreamPosition() - (egptr() - gptr());
    if (offset == 0 && direction == std::ios_base::cur)
        return pos_type(off_type(logical));
    if (direction == std::ios_base::beg || direction == std::ios_base::cur) {
        const LONGLONG target = direction == std::ios_base::beg ? offset : logical + offset;
        const LONGLONG first = StreamPosition() - (egptr() - eback());
        // A target equal to the stream position is accepted too; it leaves nothing unread, so the
        // next read has to refill.
        if (target >= first && target <= StreamPosition()) {
            setg(eback(), eback() + (target - first), egptr());
            return pos_type(off_type(target));
        }
    }
    return StorageStreamBuf::seekoff(offset, direction, which);
}

} // namespace VYR
