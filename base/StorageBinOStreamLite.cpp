#include "base/StorageBinOStreamLite.h"

// The base only keeps the buffer's address while the member is still being built.
StorageBinOStreamLite::StorageBinOStreamLite(IStream* stream) : VYR::BinOStream(&mStreamBuf)
{
    if (mStreamBuf.Open(stream) == nullptr)
        SetState(kFlushFailed);
}

StorageBinOStreamLite::~StorageBinOStreamLite()
{
    // The member buffer closes itself, and goes before the base could sync it.
    mBuffer = nullptr;
}

HRESULT StorageBinOStreamLite::Close()
{
    if (mStreamBuf.IsOpen() && mStreamBuf.Close() != 0)
        Fail(kFlushFailed);
    return GetStatus();
}

HRESULT STDMETHODCALLTYPE StorageBinOStreamLite::Reset()
{
    if (!IsGood())
        return E_FAIL;
    const HRESULT code = mStreamBuf.Truncate();
    if (FAILED(code))
        Fail(kFailed);
    return code;
}
