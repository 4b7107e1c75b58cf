/*
 * Encodes values, byte blocks and strings into a stream buffer, with WriteRaw as the one way out
 * for data. Once a write has failed, WriteRaw skips the rest, so a sequence of writes needs no
 * checks in between. Strings go out in the long layout only, which BinIStream expects above
 * version 9, so the header word must be written first with such a version.
 */
#include "base/BinOStream.h"

namespace VYR {

BinOStream::~BinOStream()
{
    if (mBuffer != nullptr) {
        try {
            // Must happen here, as the base destructor that runs next may delete the buffer. An
            // exception leaving a destructor would end the program.
            mBuffer->pubsync();
        } catch (...) {
        }
    }
}

bool BinOStream::WriteRaw(const void* data, std::size_t count)
{
    if (!IsGood())
        return false;
    if (count == 0)
        return true;
    const std::streamsize put = mBuffer->sputn(static_cast<const char*>(data), static_cast<std::streamsize>(count));
    if (put != static_cast<std::streamsize>(count)) {
        Fail(kFailed);
        return false;
    }
    return true;
}

void BinOStream::WriteString(const String& text)
{
    // The length counts the NUL: "ab" gives 3 and check -3, then 6 bytes of text, 18 bytes in all.
    const LONG length = static_cast<LONG>(text.Rep()->length);
    const LONG check = -length;
    WriteRaw(&kWideStringMarker, 4);
    WriteRaw(&length, 4);
    WriteRaw(&check, 4);
    if (length != 0)
        WriteRaw(text.c_str(), static_cast<std::size_t>(length) * sizeof(OLECHAR));
}

HRESULT STDMETHODCALLTYPE BinOStream::QueryInterface(REFIID, void** object)
{
    if (object != nullptr)
        *object = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE BinOStream::GetStatus()
{
    return IsGood() ? S_OK : E_FAIL;
}

LONG STDMETHODCALLTYPE BinOStream::Tell()
{
    if (mBuffer == nullptr)
        return -1;
    try {
        return ToPosition(mBuffer->pubseekoff(0, std::ios_base::cur, std::ios_base::out));
    } catch (...) {
        return -1;
    }
}

HRESULT STDMETHODCALLTYPE BinOStream::Seek(LONG position)
{
    if (!IsGood())
        return E_FAIL;
    try {
        // A negative or refused position fails the whole stream, so later writes cannot land in
        // the wrong place.
        if (position < 0 || mBuffer->pubseekpos(position, std::ios_base::out) == std::streampos(-1))
            Fail(kFailed);
    } catch (...) {
        Fail(kFailed);
    }
    return IsGood() ? S_OK : E_FAIL;
}

template <class T> HRESULT BinOStream::WriteValue(T value)
{
    try {
        WriteRaw(&value, sizeof value);
    } catch (...) {
        Fail(kFailed);
    }
    // Answers for the stream, not just this value: an earlier failure gives E_FAIL here too.
    return IsGood() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteChar(char value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteShort(SHORT value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteLong(LONG value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteFloat(FLOAT value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteDouble(DOUBLE value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteLongLong(LONGLONG value)
{
    return WriteValue(value);
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteBytes(const void* data, ULONG count)
{
    if (data == nullptr && count != 0)
        return E_POINTER;
    try {
        WriteRaw(data, count);
    } catch (...) {
        Fail(kFailed);
    }
    return IsGood() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinOStream::WriteString(IVYRString* text)
{
    try {
        String copy;
        if (text != nullptr) {
            // Attach takes over a reference: a string of this layout is read in place, any
            // other is copied.
            text->AddRef();
            copy.Attach(text);
        }
        // A null text leaves the copy as constructed, so it is written as an empty string.
        WriteString(copy);
    } catch (...) {
        Fail(kFailed);
    }
    return IsGood() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinOStream::Flush()
{
    if (mBuffer == nullptr)
        return E_FAIL;
    try {
        if (mBuffer->pubsync() != 0)
            SetState(kFlushFailed);
    } catch (...) {
        SetState(kFlushFailed);
    }
    return IsGood() ? S_OK : E_FAIL;
}

HRESULT STDMETHODCALLTYPE BinOStream::Reset()
{
    // Moves back to the start but leaves the state alone, so a failed stream stays failed.
    return Seek(0);
}

} // namespace VYR
