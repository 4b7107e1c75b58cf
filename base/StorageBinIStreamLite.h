// The binary reader over a COM IStream, built on the stack for one load.
#pragma once

#include "base/BinIStream.h"
#include "base/StorageInStreamBuf.h"

class StorageBinIStreamLite : public VYR::BinIStream {
public:
    // Opens the buffer over the stream; when that fails the reader starts failed
    // (kFlushFailed) and every read delivers 0 or the empty string.
    explicit StorageBinIStreamLite(IStream* stream);
    ~StorageBinIStreamLite() override;

private:
    VYR::StorageInStreamBuf mStreamBuf;
};
