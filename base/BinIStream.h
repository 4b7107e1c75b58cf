// The reader of the base library's binary format: raw little-endian values, wide strings with
// a guarded length, and an optional leading header word that carries the format version.
// Reads never throw, except for a string whose stored length is corrupt; the first failure
// makes every later read deliver 0 (or the empty string) and every code E_FAIL.
#pragma once

#include "base/BinStream.h"
#include "base/IBinInStream.h"
#include "base/String.h"

namespace VYR {

class BinIStream : public IBinInStream, public BinStream {
public:
    // Strings of format versions up to this one are 8-bit, their byte count at most kMaxShortString.
    static constexpr LONG kLastShortStringVersion = 9;
    static constexpr ULONG kMaxShortString = 64000;

    explicit BinIStream(std::streambuf* buffer, bool ownsBuffer = false) noexcept : BinStream(buffer, ownsBuffer) {}
    virtual ~BinIStream() = default;

    // Reads the header word when there is one; otherwise the version is 1 and the word is read
    // again as data.
    void ReadHeader();
    LONG Version() const noexcept { return mVersion; }

    // Throws XVYR kBinCorrupt for a length that is negative or whose check word disagrees (the
    // string is then unchanged); a read that fails leaves the empty string.
    void ReadString(String& text);
    // Exactly count bytes; false (and the stream failed) when fewer came.
    bool ReadRaw(void* data, std::size_t count);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override; // 0
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }                       // 1
    ULONG STDMETHODCALLTYPE Release() override { return 1; }                      // 2
    HRESULT STDMETHODCALLTYPE GetStatus() override;                               // 3
    LONG STDMETHODCALLTYPE Tell() override;                                       // 4
    HRESULT STDMETHODCALLTYPE Seek(LONG position) override;                       // 5
    HRESULT STDMETHODCALLTYPE ReadChar(char* value) override;                     // 6
    HRESULT STDMETHODCALLTYPE ReadShort(SHORT* value) override;                   // 7
    HRESULT STDMETHODCALLTYPE ReadLong(LONG* value) override;                     // 8
    HRESULT STDMETHODCALLTYPE ReadFloat(FLOAT* value) override;                   // 9
    HRESULT STDMETHODCALLTYPE ReadDouble(DOUBLE* value) override;                 // 10
    HRESULT STDMETHODCALLTYPE ReadBytes(void* buffer, ULONG count) override;      // 11
    HRESULT STDMETHODCALLTYPE Reserved12() override { return E_NOTIMPL; }         // 12
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }         // 13
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }         // 14
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }         // 15
    HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }         // 16
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }         // 17
    HRESULT STDMETHODCALLTYPE ReadString(IVYRString** text) override;             // 18
    LONG STDMETHODCALLTYPE GetVersion() override { return mVersion; }             // 19
    HRESULT STDMETHODCALLTYPE ReadUShort(USHORT* value) override;                 // 20
    HRESULT STDMETHODCALLTYPE ReadULong(ULONG* value) override;                   // 21
    HRESULT STDMETHODCALLTYPE ReadLongLong(LONGLONG* value) override;             // 22
    HRESULT STDMETHODCALLTYPE ReadULongLong(ULONGLONG* value) override;           // 23

protected:
    using BinStream::SetState;

private:
    template <class T> HRESULT ReadValue(T* value);
    void ReadWideText(String& text, ULONG count);
    void ReadNarrowText(String& text, ULONG count);

    LONG mVersion = 1;
};

} // namespace VYR
