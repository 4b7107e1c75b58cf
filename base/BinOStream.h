// The writer of the base library's binary format. A versioned stream starts with the header
// word (BinHeaderWord) written as its first long. Writes never throw; the first failure stops
// every later write, and the state tells at the end whether all of it went out.
#pragma once

#include "base/BinStream.h"
#include "base/IBinOutStream.h"
#include "base/String.h"

namespace VYR {

class BinOStream : public IBinOutStream, public BinStream {
public:
    // The marker in front of a UTF-16 string.
    static constexpr LONG kWideStringMarker = static_cast<LONG>(0x80000001u);

    explicit BinOStream(std::streambuf* buffer, bool ownsBuffer = false) noexcept : BinStream(buffer, ownsBuffer) {}
    // Hands on what is still buffered; a failure here cannot be reported, so callers that
    // must know use Flush (or the storage writer's Close) first.
    virtual ~BinOStream();

    // Marker, length with the NUL, minus that length, then the UTF-16 units with the NUL.
    void WriteString(const String& text);
    // Exactly count bytes; false (and the stream failed) when fewer went out.
    bool WriteRaw(const void* data, std::size_t count);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override; // 0
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }                       // 1
    ULONG STDMETHODCALLTYPE Release() override { return 1; }                      // 2
    HRESULT STDMETHODCALLTYPE GetStatus() override;                               // 3
    LONG STDMETHODCALLTYPE Tell() override;                                       // 4
    HRESULT STDMETHODCALLTYPE Seek(LONG position) override;                       // 5
    HRESULT STDMETHODCALLTYPE Reserved6() override { return E_NOTIMPL; }          // 6
    HRESULT STDMETHODCALLTYPE WriteChar(char value) override;                     // 7
    HRESULT STDMETHODCALLTYPE WriteShort(SHORT value) override;                   // 8
    HRESULT STDMETHODCALLTYPE WriteLong(LONG value) override;                     // 9
    HRESULT STDMETHODCALLTYPE WriteFloat(FLOAT value) override;                   // 10
    HRESULT STDMETHODCALLTYPE WriteDouble(DOUBLE value) override;                 // 11
    HRESULT STDMETHODCALLTYPE WriteBytes(const void* data, ULONG count) override; // 12
    HRESULT STDMETHODCALLTYPE Reserved13() override { return E_NOTIMPL; }         // 13
    HRESULT STDMETHODCALLTYPE Reserved14() override { return E_NOTIMPL; }         // 14
    HRESULT STDMETHODCALLTYPE Reserved15() override { return E_NOTIMPL; }         // 15
    HRESULT STDMETHODCALLTYPE Reserved16() override { return E_NOTIMPL; }         // 16
    HRESULT STDMETHODCALLTYPE Reserved17() override { return E_NOTIMPL; }         // 17
    HRESULT STDMETHODCALLTYPE Reserved18() override { return E_NOTIMPL; }         // 18
    HRESULT STDMETHODCALLTYPE WriteString(IVYRString* text) override;             // 19
    HRESULT STDMETHODCALLTYPE WriteLongLong(LONGLONG value) override;             // 20
    // Syncs the buffer even after a failure; a failed sync fails the stream.
    HRESULT STDMETHODCALLTYPE Flush() override; // 21
    HRESULT STDMETHODCALLTYPE Reset() override; // 22

protected:
    using BinStream::Fail;
    using BinStream::SetState;

private:
    template <class T> HRESULT WriteValue(T value);
};

} // namespace VYR
