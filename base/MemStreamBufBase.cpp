/*
 * Runs a UTF-16 stream buffer over one block of storage, fetched by GiveBuffer on the first
 * overflow or underflow and enlarged by ResizeBuffer when the put area is full. The put and get
 * areas start at the same address, so whenever the block changes, Rebase must set both again.
 * Reading may go as far as the high mark, the furthest point written.
 */
#include "base/MemStreamBufBase.h"

#include <algorithm>

namespace VYR {

ULONG MemStreamBufBase::HighMark() const noexcept
{
    if (mStorage == nullptr)
        return 0;
    if (pptr() == nullptr)
        return mHighMark;
    // Plain writes move only pptr, so the stored mark can lag behind; the larger of the two
    // counts.
    return std::max(mHighMark, static_cast<ULONG>(pptr() - mStorage));
}

void MemStreamBufBase::Rebase(char16_t* start, ULONG capacity, ULONG put, ULONG highMark)
{
    ULONG get = 0;
    ULONG getEnd = 0;
    // The read position is taken as offsets before setg replaces the old pointers.
    if (mStorage != nullptr && eback() != nullptr) {
        get = static_cast<ULONG>(gptr() - eback());
        getEnd = static_cast<ULONG>(egptr() - eback());
    }
    mStorage = start;
    mHighMark = std::max(highMark, put);
    if (IsWritable()) {
        setp(start, start + capacity);
        // setp puts the write position back to the start, so it is moved forward again.
        pbump(static_cast<int>(put));
    }
    if (IsReadable())
        setg(start, start + get, start + getEnd);
}

void MemStreamBufBase::EnsureAreas()
{
    if (mStorage != nullptr)
        return;
    ULONG capacity = 0;
    ULONG count = 0;
    char16_t* start = GiveBuffer(capacity, count);
    // Text already in the storage stays: writing appends and reading starts at its beginning.
    Rebase(start, capacity, count, count);
}

MemStreamBufBase::int_type MemStreamBufBase::overflow(int_type c)
{
    if (!IsWritable())
        return traits_type::eof();
    if (mStorage == nullptr) {
        EnsureAreas();
    } else if (pptr() == epptr()) {
        ULONG size = static_cast<ULONG>(epptr() - mStorage);
        if (size >= kMaxUnits)
            return traits_type::eof();
        ULONG written = HighMark();
        ULONG put = static_cast<ULONG>(pptr() - mStorage);
        // Doubles the size, with 8 units as the least and kMaxUnits as the limit: 0 gives 8, 20
        // gives 40.
        ULONG capacity =
            static_cast<ULONG>(std::min<std::size_t>(std::max<std::size_t>(2 * std::size_t{size}, 8), kMaxUnits));
        char16_t* start = ResizeBuffer(written, capacity);
        if (start == nullptr || capacity <= put)
            return traits_type::eof();
        Rebase(start, capacity, put, written);
    }
    // An eof argument asks for room only, and nothing is stored.
    if (traits_type::eq_int_type(c, traits_type::eof()))
        return traits_type::not_eof(c);
    if (pptr() == epptr())
        return traits_type::eof();
    *pptr() = traits_type::to_char_type(c);
    pbump(1);
    return c;
}

MemStreamBufBase::int_type MemStreamBufBase::underflow()
{
    if (!IsReadable())
        return traits_type::eof();
    EnsureAreas();
    if (gptr() < egptr())
        return traits_type::to_int_type(*gptr());
    // Reading follows the writing: the get area reaches as far as anything was written.
    char16_t* end = mStorage + HighMark();
    // With 3 units read and 5 written, the end moves from 3 to 5 and the fourth unit is answered.
    if (end > egptr())
        setg(eback(), gptr(), end);
    return gptr() < egptr() ? traits_type::to_int_type(*gptr()) : traits_type::eof();
}

MemStreamBufBase::int_type MemStreamBufBase::pbackfail(int_type c)
{
    if (eback() == nullptr || gptr() <= eback())
        return traits_type::eof();
    if (traits_type::eq_int_type(c, traits_type::eof())) {
        gbump(-1);
        return traits_type::not_eof(c);
    }
    // Stepping back never changes the text: a character other than the one before is refused.
    if (traits_type::eq(gptr()[-1], traits_type::to_char_type(c))) {
        gbump(-1);
        return c;
    }
    return traits_type::eof();
}

} // namespace VYR
