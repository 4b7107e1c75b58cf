/*
 * Lets a UTF-16 stream write straight into a string's own storage. During writing the string's
 * length field lags behind; Settle adds the NUL, stores the length and freezes the buffer by
 * emptying the put area, so the string can be handed out. The next write then lands in overflow,
 * where Thaw reallocates the storage and steps back over that NUL before writing goes on.
 */
#include "base/StringStreamBuf.h"

#include <algorithm>

namespace VYR {

char16_t* StringStreamBuf::GiveBuffer(ULONG& capacity, ULONG& count)
{
    // Other holders of the string must not see what the stream writes, so this comes before the
    // pointer is taken.
    mString.MakeUnique();
    const auto* rep = mString.Rep();
    capacity = rep->capacity;
    count = rep->length - 1;
    return const_cast<char16_t*>(mString.c_str());
}

char16_t* StringStreamBuf::ResizeBuffer(ULONG written, ULONG& capacity)
{
    // The string copies length units when it moves, so the length must cover the text.
    mString.Rep()->length = written;
    mString.Reallocate(capacity);
    capacity = mString.Rep()->capacity;
    return const_cast<char16_t*>(mString.c_str());
}

std::u16string_view StringStreamBuf::View() const noexcept
{
    if (!HasAreas() || mFrozen)
        return mString.View();
    return {Storage(), HighMark()};
}

void StringStreamBuf::Settle()
{
    if (mFrozen || !HasAreas())
        return;
    ULONG end = HighMark();
    if (end > 0) {
        // After a seek the write position may lie before the end; it is moved there so that the
        // NUL does not overwrite a character.
        if (static_cast<ULONG>(pptr() - Storage()) != end)
            Rebase(Storage(), static_cast<ULONG>(epptr() - Storage()), end, end);
        // A NUL the caller wrote last serves as the terminator and is not marked, so Thaw leaves
        // it in place.
        mTerminated = Storage()[end - 1] != 0;
        if (mTerminated && traits_type::eq_int_type(sputc(0), traits_type::eof())) {
            mTerminated = false;
            return;
        }
        // Read again through Storage(), because sputc may have moved the text to a larger block.
        // For "abc" end is now 4, NUL included.
        end = static_cast<ULONG>(pptr() - Storage());
        mString.Rep()->length = end;
    }
    // Nothing more goes into this storage while the string may be shared with a caller.
    setp(pptr(), pptr());
    mFrozen = true;
}

String StringStreamBuf::str()
{
    Settle();
    return mString;
}

const OLECHAR* StringStreamBuf::c_str()
{
    Settle();
    return mString.c_str();
}

void StringStreamBuf::Thaw(bool grow)
{
    ULONG position = static_cast<ULONG>(pptr() - Storage());
    const auto* rep = mString.Rep();
    ULONG capacity = rep->capacity;
    // With capacity 16 and length 10 only 6 units are left, so 32 are asked for. Doubling in
    // size_t cannot wrap before the cap applies.
    if (grow && capacity - rep->length < 8)
        capacity = static_cast<ULONG>(std::min<std::size_t>(2 * std::size_t{capacity}, kMaxUnits));
    mString.Reallocate(capacity);
    // Steps back over Settle's own NUL, so the next character replaces it: position 4 after "abc"
    // becomes 3.
    if (mTerminated && position > 0)
        --position;
    mTerminated = false;
    mFrozen = false;
    Rebase(const_cast<char16_t*>(mString.c_str()), mString.Rep()->capacity, position, position);
}

StringStreamBuf::int_type StringStreamBuf::overflow(int_type c)
{
    if (!IsWritable())
        return traits_type::eof();
    if (mFrozen)
        Thaw(true);
    return MemStreamBufBase::overflow(c);
}

StringStreamBuf::pos_type StringStreamBuf::seekoff(off_type offset, std::ios_base::seekdir way,
                                                   std::ios_base::openmode which)
{
    const pos_type failed(off_type(-1));
    bool in = (which & std::ios_base::in) != 0 && IsReadable();
    bool out = (which & std::ios_base::out) != 0 && IsWritable();
    if (!in && !out)
        return failed;
    // The read and write positions can differ, so a move relative to both has no single origin.
    if (in && out && way == std::ios_base::cur)
        return failed;
    if (mFrozen)
        Thaw(false);
    else
        EnsureAreas();
    char16_t* start = Storage();
    off_type end = HighMark();
    off_type origin = 0;
    if (way == std::ios_base::end)
        origin = end;
    else if (way == std::ios_base::cur)
        origin = in ? gptr() - start : pptr() - start;
    // Targets from 0 up to and including the end are valid: with end 10, an offset of -3 from the
    // end gives 7, and +1 fails.
    off_type target = origin + offset;
    if (target < 0 || target > end)
        return failed;
    if (in)
        setg(start, start + target, start + end);
    if (out)
        Rebase(start, static_cast<ULONG>(epptr() - start), static_cast<ULONG>(target), static_cast<ULONG>(end));
    return pos_type(target);
}

StringStreamBuf::pos_type StringStreamBuf::seekpos(pos_type position, std::ios_base::openmode which)
{
    return seekoff(off_type(position), std::ios_base::beg, which);
}

} // namespace VYR
