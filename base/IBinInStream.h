// Reading the base library's little-endian binary format through an interface, so that a
// stream can be handed to another module. Every slot that answers a code answers E_FAIL once
// the stream has failed.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

struct IBinInStream : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetStatus() = 0;                          // 3
    virtual LONG STDMETHODCALLTYPE Tell() = 0;                                  // 4
    virtual HRESULT STDMETHODCALLTYPE Seek(LONG position) = 0;                  // 5
    virtual HRESULT STDMETHODCALLTYPE ReadChar(char* value) = 0;                // 6
    virtual HRESULT STDMETHODCALLTYPE ReadShort(SHORT* value) = 0;              // 7
    virtual HRESULT STDMETHODCALLTYPE ReadLong(LONG* value) = 0;                // 8
    virtual HRESULT STDMETHODCALLTYPE ReadFloat(FLOAT* value) = 0;              // 9
    virtual HRESULT STDMETHODCALLTYPE ReadDouble(DOUBLE* value) = 0;            // 10
    virtual HRESULT STDMETHODCALLTYPE ReadBytes(void* buffer, ULONG count) = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                         // 12
    virtual HRESULT STDMETHODCALLTYPE Reserved13() = 0;                         // 13
    virtual HRESULT STDMETHODCALLTYPE Reserved14() = 0;                         // 14
    virtual HRESULT STDMETHODCALLTYPE Reserved15() = 0;                         // 15
    virtual HRESULT STDMETHODCALLTYPE Reserved16() = 0;                         // 16
    virtual HRESULT STDMETHODCALLTYPE Reserved17() = 0;                         // 17
    // A new string holding one reference for the caller, the empty string after a failed
    // read; null when the stored length is corrupt.
    virtual HRESULT STDMETHODCALLTYPE ReadString(IVYRString** text) = 0;   // 18
    virtual LONG STDMETHODCALLTYPE GetVersion() = 0;                       // 19
    virtual HRESULT STDMETHODCALLTYPE ReadUShort(USHORT* value) = 0;       // 20
    virtual HRESULT STDMETHODCALLTYPE ReadULong(ULONG* value) = 0;         // 21
    virtual HRESULT STDMETHODCALLTYPE ReadLongLong(LONGLONG* value) = 0;   // 22
    virtual HRESULT STDMETHODCALLTYPE ReadULongLong(ULONGLONG* value) = 0; // 23

protected:
    ~IBinInStream() = default;
};
