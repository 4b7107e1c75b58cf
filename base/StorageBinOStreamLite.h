// The binary writer over a COM IStream, built on the stack for one save. Bytes reach the
// stream 1024 at a time; the last ones only on Close (or destruction, which cannot report a
// failure), so a save answers with what Close answers.
#pragma once

#include "base/BinOStream.h"
#include "base/StorageOutStreamBuf.h"

class StorageBinOStreamLite : public VYR::BinOStream {
public:
    // Opens the buffer over the stream; when that fails the writer starts failed
    // (kFlushFailed) and writes nothing.
    explicit StorageBinOStreamLite(IStream* stream);
    ~StorageBinOStreamLite() override;

    // Writes out the buffered bytes and lets the stream go. S_OK only when every value
    // written since construction reached the stream; later writes fail.
    HRESULT Close();

    // Back to the start of an emptied stream; the code of the stream's SetSize.
    HRESULT STDMETHODCALLTYPE Reset() override; // 22

private:
    VYR::StorageOutStreamBuf mStreamBuf;
};
