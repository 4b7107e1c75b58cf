// The writing storage buffer: asking for the position and seeking back inside the bytes not
// yet written out cost no IStream call, and every byte up to the furthest one written still
// goes out.
#pragma once

#include "base/StorageStreamBuf.h"

namespace VYR {

class StorageOutStreamBuf : public StorageStreamBuf {
public:
    StorageOutStreamBuf() noexcept = default;

protected:
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
};

} // namespace VYR
