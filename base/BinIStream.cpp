/*
 * Decodes the stored binary format from a stream buffer, for C++ callers and, through result
 * codes, for users of the interface. The data goes through ReadRaw, which checks the sticky state
 * first and sets it when bytes are missing. ReadHeader has to run before the first string, because
 * the version it finds selects between the two string layouts. The interface methods turn
 * exceptions into codes, while the C++ ReadString lets them through.
 */
#include "base/BinIStream.h"

#include "base/XVYR.h"

#include <algorithm>
#include <new>
#include <string>

namespace VYR {

namespace {

// Text arrives in pieces of this size and the string grows as it comes, so a count that
// claims more than the stream holds fails at the end of the data instead of allocating on trust.
constexpr ULONG kChunkUnits = 32768;
constexpr ULONG kChunkBytes = 65536;

// An XVYR keeps its own code, so a corrupt string reaches interface callers as kBinCorrupt rather
// than as a plain E_FAIL.
HRESULT CodeOf(const std::exception& error) noexcept
{
    if (const auto* own = dynamic_cast<const XVYR*>(&error))
        return own->GetCode();
    if (dynamic_cast<const std::bad_alloc*>(&error) != nullptr)
        return E_OUTOFMEMORY;
    return E_FAIL;
}

} // namespace

void BinIStream::ReadHeader()
{
    if (!IsGood()) {
        mVersion = 0;
        return;
    }
    LONG word = 0;
    // Set before the read, so a stream too short for a header word counts as version 1, though it
    // has then failed.
    mVersion = 1;
    if (!ReadRaw(&word, sizeof word))
        return;
    // The mask leaves out the version byte: 0x550AAAAA masks to the tag 0x5500AAAA and gives
    // version 0x0A, 10. Any other word is data, so the position goes back by four bytes, which
    // needs a buffer that can seek.
    if ((word & kBinHeaderMask) == kBinHeaderTag) {
        mVersion = (word >> 16) & 0xFF;
    } else if (mBuffer->pubseekoff(-static_cast<std::streamoff>(sizeof word), std::ios_base::cur, std::ios_base::in) ==
               std::streampos(-1)) {
        Fail(kFailed);
    }
}

bool BinIStream::ReadRaw(void* data, std::size_t count)
{
    // The state comes before the count, so even a read of 0 bytes answers false on a failed
    // stream. A null buffer stops here too, as the constructor starts such a stream as failed.
    if (!IsGood())
        return false;
    if (count == 0)
        return true;
    const std::streamsize got = mBuffer->sgetn(static_cast<char*>(data), static_cast<std::streamsize>(count));
    if (got != static_cast<std::streamsize>(count)) {
        Fail(kFailed);
        return false;
    }
    return true;
}

void BinIStream::ReadString(String& text)
{
    LONG marker = 0;
    ULONG count = 0;
    // Later versions store marker, count and check word, earlier ones a count alone. The marker
    // then stays 0, which selects 8-bit text below.
    if (mVersion > kLastShortStringVersion) {
        LONG storedMarker = 0;
        LONG storedCount = 0;
        LONG check = 0;
        // A count of 5 needs the check word 0xFFFFFFFB. The throw does not touch the state: the
        // stream stays good, positioned behind the three words.
        if (ReadRaw(&storedMarker, 4) && ReadRaw(&storedCount, 4) && ReadRaw(&check, 4)) {
            // The check word is minus the count, in 32-bit wrap-around.
            if (static_cast<ULONG>(check) != 0u - static_cast<ULONG>(storedCount) || storedCount < 0)
                throw XVYR(kBinCorrupt);
            marker = storedMarker;
            count = static_cast<ULONG>(storedCount);
        }
    } else {
        ULONG storedCount = 0;
        if (ReadRaw(&storedCount, 4)) {
            if (storedCount > kMaxShortString)
                throw XVYR(kBinCorrupt);
            count = storedCount;
        }
    }
    if (!IsGood()) {
        text = String();
        return;
    }
    if (marker < 0)
        ReadWideText(text, count);
    else
        ReadNarrowText(text, count);
}

void BinIStream::ReadWideText(String& text, ULONG count)
{
    // Room for the first piece only; the loop enlarges it once data has really come.
    text.GetBuffer(std::min(count, kChunkUnits));
    ULONG done = 0;
    while (done < count) {
        const ULONG want = std::min(count - done, kChunkUnits);
        VYRString::StringRepBase* rep = text.Rep();
        // The extra unit is for a NUL that may have to be added. With room for just the first
        // piece, a count of 100000 grows to 65537 units and then to 100001, which also holds the
        // last piece.
        if (rep->capacity < done + want + 1) {
            // Keep what has come so far and at least double the room.
            const_cast<OLECHAR*>(text.c_str())[done] = 0;
            rep->length = done + 1;
            text.Reallocate(std::min(count, std::max(done + want, 2 * done)) + 1);
        }
        auto* units = const_cast<OLECHAR*>(text.c_str());
        if (!ReadRaw(units + done, std::size_t{want} * sizeof(OLECHAR))) {
            text = String();
            return;
        }
        done += want;
    }
    auto* units = const_cast<OLECHAR*>(text.c_str());
    VYRString::StringRepBase* rep = text.Rep();
    // The length includes the NUL. Units "ab" without one get it added and length 3; "ab" stored
    // with its NUL has count 3 and keeps it. Testing for 0 first avoids looking in front of the
    // buffer.
    if (count == 0 || units[count - 1] != 0) {
        units[count] = 0;
        rep->length = count + 1;
    } else {
        // The stored NUL ends the text.
        rep->length = count;
    }
}

void BinIStream::ReadNarrowText(String& text, ULONG count)
{
    std::string bytes;
    std::size_t done = 0;
    while (done < count) {
        const std::size_t want = std::min<std::size_t>(count - done, kChunkBytes);
        bytes.resize(done + want);
        if (!ReadRaw(bytes.data() + done, want)) {
            text = String();
            return;
        }
        done += want;
    }
    // The string's own NUL stands behind the last byte.
    text = String(bytes.c_str(), String::kFromAnsi);
}

HRESULT STDMETHODCALLTYPE BinIStream::QueryInterface(REFIID, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BinIStream::GetStatus()
{
    return IsGood() ? S_OK : E_FAIL;
}

LONG STDMETHODCALLTYPE BinIStream::Tell()
{
    // Looks at the buffer and not at the state, so a failed stream can still tell its position.
    if (mBuffer == nullptr)
        return -1;
    try {
        return ToPosition(mBuffer->pubseekoff(0, std::ios_base::cur, std::ios_base::in));
    } catch (...) {
        return -1;
    }
}

HRESULT STDMETHODCALLTYPE BinIStream::Seek(LONG)
{
    return E_NOTIMPL;
}

template <class T> HRESULT BinIStream::ReadValue(T* value)
{
    if (value == nullptr)
        return E_POINTER;
    // Read into a local first, so the bytes of a short read never reach the caller, who gets 0
    // instead.
    T read{};
    bool ok = false;
    try {
        ok = ReadRaw(&read, sizeof read);
    } catch (...) {
        Fail(kFailed);
    }
    *value = ok ? read : T{};
    return ok ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadChar(char* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadShort(SHORT* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadLong(LONG* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadFloat(FLOAT* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadDouble(DOUBLE* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadUShort(USHORT* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadULong(ULONG* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadLongLong(LONGLONG* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadULongLong(ULONGLONG* value)
{
    return ReadValue(value);
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadBytes(void* buffer, ULONG count)
{
    if (buffer == nullptr && count != 0)
        return E_POINTER;
    try {
        // Goes straight into the caller's memory, so after a short read the bytes that did come
        // remain there.
        ReadRaw(buffer, count);
    } catch (...) {
        Fail(kFailed);
    }
    return IsGood() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinIStream::ReadString(IVYRString** text)
{
    if (text == nullptr)
        return E_POINTER;
    *text = nullptr;
    try {
        String read;
        ReadString(read);
        IVYRString* rep = read.Interface();
        // This reference is the caller's; the local string gives up its own on return. After a
        // short read the caller gets E_FAIL together with an empty string, which also has to be
        // released.
        rep->AddRef();
        *text = rep;
        return IsGood() ? S_OK : E_FAIL;
    } catch (const std::exception& error) {
        return CodeOf(error);
    } catch (...) {
        return E_FAIL;
    }
}

} // namespace VYR
