#include "base/StorageBinIStreamLite.h"

// The base only keeps the buffer's address while the member is still being built.
StorageBinIStreamLite::StorageBinIStreamLite(IStream* stream) : VYR::BinIStream(&mStreamBuf)
{
    if (mStreamBuf.Open(stream) == nullptr)
        SetState(kFlushFailed);
}

StorageBinIStreamLite::~StorageBinIStreamLite()
{
    mBuffer = nullptr;
}
