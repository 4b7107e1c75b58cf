// The reading storage buffer: asking for the position and seeking inside the bytes already
// read cost no IStream call.
#pragma once

#include "base/StorageStreamBuf.h"

namespace VYR {

class StorageInStreamBuf : public StorageStreamBuf {
public:
    StorageInStreamBuf() noexcept = default;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
};

} // namespace VYR
