/*
 * Keeps the stream's bytes in a vector that grows on demand; StreamBase calls these hooks with
 * explicit offsets and turns a bad_alloc from them into a result code.
 */
#include "platform/com/MemoryStream.h"

#include <algorithm>
#include <cstring>

MemoryStream* MemoryStream::Create(std::vector<BYTE> bytes, DWORD mode)
{
    return new MemoryStream(std::move(bytes), mode);
}

HRESULT MemoryStream::ReadAt(ULONGLONG offset, void* data, ULONG size, ULONG* read)
{
    // Past the end this gives 0 where the unsigned subtraction would wrap: with 10 bytes, offset 8
    // leaves 2 and offset 12 leaves 0.
    const ULONGLONG available = offset < mBytes.size() ? mBytes.size() - offset : 0;
    const auto count = static_cast<ULONG>(std::min<ULONGLONG>(size, available));
    if (count != 0)
        std::memcpy(data, mBytes.data() + offset, count);
    *read = count;
    return S_OK;
}

HRESULT MemoryStream::WriteAt(ULONGLONG offset, const void* data, ULONG size)
{
    const ULONGLONG end = offset + size;
    if (end > mBytes.max_size())
        return STG_E_MEDIUMFULL;
    // A gap is filled with zeros: 4 bytes written at offset 12 of a 10-byte stream make it 16
    // long, with bytes 10 and 11 zero.
    if (end > mBytes.size())
        mBytes.resize(static_cast<std::size_t>(end));
    std::memcpy(mBytes.data() + offset, data, size);
    return S_OK;
}

HRESULT MemoryStream::Resize(ULONGLONG size)
{
    if (size > mBytes.max_size())
        return STG_E_MEDIUMFULL;
    mBytes.resize(static_cast<std::size_t>(size));
    return S_OK;
}
