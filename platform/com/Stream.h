// Byte streams: ISequentialStream and IStream with their statistics record and flags.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/win32/Clock.h"

inline constexpr IID IID_ISequentialStream = {
    0x0C733A30, 0x2A1C, 0x11CE, {0xAD, 0xE5, 0x00, 0xAA, 0x00, 0x44, 0x77, 0x3D}};
inline constexpr IID IID_IStream = {0x0000000C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

// Seek origins.
inline constexpr DWORD STREAM_SEEK_SET = 0;
inline constexpr DWORD STREAM_SEEK_CUR = 1;
// The move is added to the size, so -4 lands four bytes before the end.
inline constexpr DWORD STREAM_SEEK_END = 2;

// Access bits of a storage mode; the low two bits of STATSTG::grfMode.
inline constexpr DWORD STGM_READ = 0x00000000;
inline constexpr DWORD STGM_WRITE = 0x00000001;
inline constexpr DWORD STGM_READWRITE = 0x00000002;
// The access bits form a number, not separate flags: STGM_READ is 0 and cannot be tested with a
// bitwise and. Mask first, then compare; 0x1002 (STGM_CREATE with STGM_READWRITE) leaves 2.
inline constexpr DWORD STGM_ACCESS_MASK = 0x00000003;
inline constexpr DWORD STGM_SHARE_EXCLUSIVE = 0x00000010;
inline constexpr DWORD STGM_CREATE = 0x00001000;

// Stat flags.
inline constexpr DWORD STATFLAG_DEFAULT = 0;
inline constexpr DWORD STATFLAG_NONAME = 1;

// Commit flags.
inline constexpr DWORD STGC_DEFAULT = 0;

// Kinds of storage element.
inline constexpr DWORD STGTY_STORAGE = 1;
inline constexpr DWORD STGTY_STREAM = 2;
inline constexpr DWORD STGTY_LOCKBYTES = 3;

inline constexpr HRESULT STG_E_FILENOTFOUND = MakeHResult(0x80030002u);
inline constexpr HRESULT STG_E_ACCESSDENIED = MakeHResult(0x80030005u);
inline constexpr HRESULT STG_E_INVALIDPOINTER = MakeHResult(0x80030009u);
inline constexpr HRESULT STG_E_CANTSAVE = MakeHResult(0x80030103u);

// StreamBase::Stat clears the whole record and then sets type, cbSize and grfMode, so the times,
// the class id and the lock field read as zero.
struct STATSTG {
    LPOLESTR pwcsName; // always null: the streams of this platform have no names
    DWORD type;
    ULARGE_INTEGER cbSize;
    FILETIME mtime;
    FILETIME ctime;
    FILETIME atime;
    DWORD grfMode;
    DWORD grfLocksSupported;
    CLSID clsid;
    DWORD grfStateBits;
    DWORD reserved;
};

// The order of declaration is the order of the vtable. The numbers are slots, after IUnknown's 0
// to 2, so inserting or moving a method shifts the slots that callers were built with.
struct ISequentialStream : IUnknown {
    // Fewer bytes than asked, with S_OK or S_FALSE, means the end of the data.
    virtual HRESULT STDMETHODCALLTYPE Read(void* data, ULONG size, ULONG* read) = 0;           // 3
    // A failure may still have stored part of the data: when StreamBase meets its write limit it
    // answers STG_E_MEDIUMFULL, and `written` tells how much went in.
    virtual HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) = 0; // 4

protected:
    // Protected, so that deleting through an interface pointer does not compile and Release stays
    // the way to end an object.
    ~ISequentialStream() = default;
};

struct IStream : ISequentialStream {
    // `position` receives the new absolute position, so a move of 0 from STREAM_SEEK_CUR asks
    // where the stream stands.
    virtual HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) = 0;                                     // 6
    // Starts at the current position of both streams and moves both along.
    virtual HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written) = 0;                                      // 7
    virtual HRESULT STDMETHODCALLTYPE Commit(DWORD flags) = 0;                                                  // 8
    virtual HRESULT STDMETHODCALLTYPE Revert() = 0;                                                             // 9
    virtual HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) = 0;   // 10
    virtual HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) = 0; // 11
    virtual HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) = 0;                                     // 12
    virtual HRESULT STDMETHODCALLTYPE Clone(IStream** clone) = 0;                                               // 13

protected:
    ~IStream() = default;
};

using LPSTREAM = IStream*;
