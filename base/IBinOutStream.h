// Writing the base library's little-endian binary format through an interface, so that a
// stream can be handed to another module.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

struct IBinOutStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetStatus() = 0; // 3
    virtual LONG STDMETHODCALLTYPE Tell() = 0;         // 4
    // Moves the write position to an absolute position.
    virtual HRESULT STDMETHODCALLTYPE Seek(LONG position) = 0;                       // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;                               // 6
    virtual HRESULT STDMETHODCALLTYPE WriteChar(char value) = 0;                     // 7
    virtual HRESULT STDMETHODCALLTYPE WriteShort(SHORT value) = 0;                   // 8
    virtual HRESULT STDMETHODCALLTYPE WriteLong(LONG value) = 0;                     // 9
    virtual HRESULT STDMETHODCALLTYPE WriteFloat(FLOAT value) = 0;                   // 10
    virtual HRESULT STDMETHODCALLTYPE WriteDouble(DOUBLE value) = 0;                 // 11
    virtual HRESULT STDMETHODCALLTYPE WriteBytes(const void* data, ULONG count) = 0; // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                              // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                              // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                              // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                              // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                              // 17
    virtual HRESULT STDMETHODCALLTYPE Reserved18() = 0;                              // 18
    // A null string writes the empty string.
    virtual HRESULT STDMETHODCALLTYPE WriteString(IVYRString* text) = 0; // 19
    virtual HRESULT STDMETHODCALLTYPE WriteLongLong(LONGLONG value) = 0; // 20
    // Hands the buffered bytes on; a failure here fails the stream.
    virtual HRESULT STDMETHODCALLTYPE Flush() = 0; // 21
    // Moves the write position back to the start.
    virtual HRESULT STDMETHODCALLTYPE Reset() = 0; // 22

protected:
    ~IBinOutStream() = default;
};
