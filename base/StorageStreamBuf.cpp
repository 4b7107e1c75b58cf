/*
 * Moves bytes between one shared buffer and an IStream, tracking the stream's place in mPosition.
 * Reading refills through underflow and writing drains through overflow; both call sync first,
 * which writes pending bytes or gives read-ahead back, so a change of direction needs no separate
 * step. Open must succeed before the other calls do anything, and Close drops the reference it
 * took.
 */
#include "base/StorageStreamBuf.h"

#include <algorithm>
#include <cstring>

namespace VYR {

// The derived part is already gone, so Close reaches this class's own overflow and sync.
StorageStreamBuf::~StorageStreamBuf()
{
    if (IsOpen())
        Close();
}

StorageStreamBuf* StorageStreamBuf::Open(IStream* stream)
{
    if (IsOpen() || stream == nullptr)
        return nullptr;
    STATSTG stat{};
    // STATFLAG_NONAME keeps Stat from allocating a name that would have to be freed.
    if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)))
        return nullptr;
    int mode = 0;
    switch (stat.grfMode & STGM_ACCESS_MASK) {
    case STGM_READ:
        mode = kReadable;
        break;
    case STGM_WRITE:
        mode = kWritable;
        break;
    case STGM_READWRITE:
        mode = kReadable | kWritable;
        break;
    default:
        return nullptr;
    }
    LARGE_INTEGER zero{};
    ULARGE_INTEGER here{};
    if (FAILED(stream->Seek(zero, STREAM_SEEK_CUR, &here)))
        return nullptr;
    // The reference is taken after the last check that can fail, so the early returns have nothing
    // to release.
    stream->AddRef();
    mStream = stream;
    mPosition = static_cast<LONGLONG>(here.QuadPart);
    mHighMark = 0;
    mMode = mode;
    mOpen = 1;
    EmptyGetArea();
    setp(nullptr, nullptr);
    return this;
}

int StorageStreamBuf::Close()
{
    if (!IsOpen())
        return -1;
    int result = 0;
    // Passing eof flushes without storing a character; overflow then answers a non-eof value, so
    // eof here means the write failed.
    if ((mMode & kWritable) != 0 && std::max(PutOffset(), mHighMark) > 0)
        result = traits_type::eq_int_type(overflow(traits_type::eof()), traits_type::eof()) ? -1 : 0;
    mStream->Release();
    mStream = nullptr;
    mOpen = 0;
    mMode = 0;
    mHighMark = 0;
    EmptyGetArea();
    setp(nullptr, nullptr);
    return result;
}

HRESULT StorageStreamBuf::Truncate()
{
    if (!IsOpen())
        return E_FAIL;
    EmptyGetArea();
    setp(nullptr, nullptr);
    mHighMark = 0;
    LARGE_INTEGER zero{};
    ULARGE_INTEGER here{};
    // SetSize leaves the seek pointer alone, so it is moved to the start separately.
    const HRESULT moved = mStream->Seek(zero, STREAM_SEEK_SET, &here);
    if (FAILED(moved))
        return moved;
    mPosition = 0;
    return mStream->SetSize(ULARGE_INTEGER{});
}

// Writes count bytes from the buffer's start and keeps what the stream did not take: with 100
// pending and 60 accepted, the last 40 move to the front, the put pointer stands at 40 and the
// result is false.
bool StorageStreamBuf::WritePending(LONG count)
{
    ULONG written = 0;
    const HRESULT code = mStream->Write(Start(), static_cast<ULONG>(count), &written);
    written = std::min(written, static_cast<ULONG>(count));
    mPosition += written;
    const LONG left = count - static_cast<LONG>(written);
    // Only what did not reach the stream stays, so that a later flush writes no byte twice.
    if (left > 0 && written > 0)
        std::memmove(Start(), Start() + written, static_cast<std::size_t>(left));
    setp(Start(), Start() + kBufferSize);
    if (FAILED(code) || left > 0) {
        pbump(static_cast<int>(left));
        return false;
    }
    return true;
}

int StorageStreamBuf::sync()
{
    if (!IsOpen())
        return -1;
    const LONG pending = std::max(PutOffset(), mHighMark);
    mHighMark = 0;
    if (pending > 0)
        return WritePending(pending) ? 0 : -1;
    if (gptr() < egptr()) {
        // Give the stream back the bytes read ahead, so its position is the logical one.
        LARGE_INTEGER back{};
        // After 1024 bytes read and 24 consumed, this moves the stream by -1000.
        back.QuadPart = -static_cast<LONGLONG>(egptr() - gptr());
        ULARGE_INTEGER here{};
        if (FAILED(mStream->Seek(back, STREAM_SEEK_CUR, &here)))
            return -1;
        mPosition = static_cast<LONGLONG>(here.QuadPart);
        EmptyGetArea();
    }
    return 0;
}

StorageStreamBuf::int_type StorageStreamBuf::underflow()
{
    if (!IsOpen() || (mMode & kReadable) == 0)
        return traits_type::eof();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Up to four consumed bytes are saved aside because Read overwrites the buffer; they return in
    // front of it so that putting back still works across the refill.
    const LONG keep = static_cast<LONG>(std::min<std::ptrdiff_t>(kPutBackSize, gptr() - eback()));
    char kept[kPutBackSize];
    std::memcpy(kept, gptr() - keep, static_cast<std::size_t>(keep));
    if (sync() != 0)
        return traits_type::eof();
    // With no put area the next write must enter overflow, whose sync returns the read-ahead
    // first.
    setp(nullptr, nullptr);
    ULONG got = 0;
    const HRESULT code = mStream->Read(Start(), kBufferSize, &got);
    got = std::min(got, static_cast<ULONG>(kBufferSize));
    mPosition += got;
    if (FAILED(code) || got == 0) {
        EmptyGetArea();
        return traits_type::eof();
    }
    std::memcpy(Start() - keep, kept, static_cast<std::size_t>(keep));
    setg(Start() - keep, Start(), Start() + got);
    return traits_type::to_int_type(*gptr());
}

StorageStreamBuf::int_type StorageStreamBuf::overflow(int_type c)
{
    if (!IsOpen() || (mMode & kWritable) == 0 || sync() != 0)
        return traits_type::eof();
    EmptyGetArea();
    setp(Start(), Start() + kBufferSize);
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

// The openmode is ignored because reading and writing share one position.
StorageStreamBuf::pos_type StorageStreamBuf::seekoff(off_type offset, std::ios_base::seekdir direction,
                                                     std::ios_base::openmode)
{
    if (!IsOpen() || sync() != 0)
        return pos_type(off_type(-1));
    EmptyGetArea();
    DWORD origin = STREAM_SEEK_SET;
    if (direction == std::ios_base::cur)
        origin = STREAM_SEEK_CUR;
    else if (direction == std::ios_base::end)
        origin = STREAM_SEEK_END;
    LARGE_INTEGER move{};
    move.QuadPart = offset;
    ULARGE_INTEGER here{};
    if (FAILED(mStream->Seek(move, origin, &here)))
        return pos_type(off_type(-1));
    mPosition = static_cast<LONGLONG>(here.QuadPart);
    return pos_type(off_type(mPosition));
}

StorageStreamBuf::pos_type StorageStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    // Goes through the virtual seekoff, so a derived class's in-buffer shortcuts apply here too.
    return seekoff(off_type(position), std::ios_base::beg, which);
}

} // namespace VYR
