// A narrow stream buffer over a COM IStream. One 1024-byte buffer serves as the get area or
// the put area, never both at once; every IStream call goes through it.
#pragma once

#include "platform/com/Stream.h"

#include <streambuf>

namespace VYR {

class StorageStreamBuf : public std::basic_streambuf<char> {
public:
    static constexpr int kReadable = 1;
    static constexpr int kWritable = 2;
    static constexpr LONG kBufferSize = 1024;
    static constexpr LONG kPutBackSize = 4;

    StorageStreamBuf(const StorageStreamBuf&) = delete;
    StorageStreamBuf& operator=(const StorageStreamBuf&) = delete;
    // Closes the buffer when it is open; a failure to write the last bytes is lost here.
    ~StorageStreamBuf() override;

    // Holds a reference on the stream and starts at its current position; the stream's access
    // mode gives the buffer's. Null when already open or when the stream cannot tell its mode
    // or position.
    StorageStreamBuf* Open(IStream* stream);
    // Writes out pending bytes, then lets the stream go. 0, or -1 when the bytes could not be
    // written or the buffer was not open.
    int Close();
    // Drops the buffered bytes and empties the stream; the code of the stream's SetSize.
    HRESULT Truncate();

    bool IsOpen() const noexcept { return mOpen != 0; }
    int Mode() const noexcept { return mMode; }

protected:
    StorageStreamBuf() noexcept = default;

    int_type underflow() override;
    int_type overflow(int_type c) override;
    int sync() override;
    // Syncs, then seeks the stream itself.
    pos_type seekoff(off_type offset, std::ios_base::seekdir direction, std::ios_base::openmode which) override;
    pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

    // Where the next IStream read or write happens.
    LONGLONG StreamPosition() const noexcept { return mPosition; }
    LONG PutOffset() const noexcept { return pbase() != nullptr ? static_cast<LONG>(pptr() - pbase()) : 0; }
    // The furthest byte written into the put area, kept while the writer seeks back inside it.
    LONG HighMark() const noexcept { return mHighMark; }
    void SetHighMark(LONG mark) noexcept { mHighMark = mark; }

private:
    char* Start() noexcept { return mArea + kPutBackSize; }
    bool WritePending(LONG count);
    void EmptyGetArea() noexcept { setg(Start(), Start(), Start()); }

    IStream* mStream = nullptr;
    LONGLONG mPosition = 0;
    LONG mHighMark = 0;
    int mMode = 0;
    SHORT mOpen = 0;
    // The put-back bytes lie directly in front of the buffer.
    char mArea[kPutBackSize + kBufferSize] = {};
};

} // namespace VYR
