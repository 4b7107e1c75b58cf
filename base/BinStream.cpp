/*
 * Deletes an owned buffer and narrows stream positions to LONG, with -1 for those beyond
 * 0x7FFFFFFF.
 */
#include "base/BinStream.h"

namespace VYR {

BinStream::~BinStream()
{
    if (mOwnsBuffer)
        delete mBuffer;
}

LONG BinStream::ToPosition(std::streampos position) noexcept
{
    const auto offset = static_cast<std::streamoff>(position);
    return offset < 0 || offset > 0x7FFFFFFF ? -1 : static_cast<LONG>(offset);
}

} // namespace VYR
