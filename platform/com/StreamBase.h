// The common part of this platform's streams: the position, the access mode, a log of every
// call and faults that a test can switch on. A derived stream supplies only the bytes.
#pragma once

#include "platform/com/Stream.h"

#include <vector>

// One call on a stream, as the log keeps it.
struct StreamEvent {
    enum class Kind { Read, Write, Seek, SetSize, Commit, Stat };

    Kind kind;
    ULONGLONG position; // the stream position before the call
    // Read and Write: bytes asked; Seek: the move; SetSize: the size; Commit and Stat: flags.
    LONGLONG argument;
    DWORD origin; // Seek only
    // Read and Write: bytes moved; Seek: the new position; otherwise 0.
    ULONGLONG result;
    HRESULT code;
};

// Faults to inject. The defaults inject none.
struct StreamFaults {
    static constexpr ULONGLONG kNoLimit = ~0ull;
    static constexpr ULONG kNever = ~0u;

    // Bytes that Read delivers in all; the read that reaches the limit delivers what is left of
    // it and answers readLimitCode.
    ULONGLONG readLimit = kNoLimit;
    HRESULT readLimitCode = STG_E_READFAULT;
    // When not 0, no Read delivers more than this many bytes (short reads that are no failure).
    ULONG readChunk = 0;
    // Bytes that Write accepts in all; the write that crosses the limit puts the part that fits
    // and answers STG_E_MEDIUMFULL.
    ULONGLONG writeLimit = kNoLimit;
    // Seeks that succeed; every later one answers STG_E_INVALIDFUNCTION and moves nothing.
    ULONG seeksBeforeFailure = kNever;
    bool failSetSize = false;
    bool failCommit = false;
    bool failStat = false;
};

// Not thread-safe: a stream belongs to the one thread that reads or writes it.
class StreamBase : public IStream {
public:
    StreamBase(const StreamBase&) = delete;
    StreamBase& operator=(const StreamBase&) = delete;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE Read(void* data, ULONG size, ULONG* read) override;
    HRESULT STDMETHODCALLTYPE Write(const void* data, ULONG size, ULONG* written) override;
    HRESULT STDMETHODCALLTYPE Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position) override;
    HRESULT STDMETHODCALLTYPE SetSize(ULARGE_INTEGER size) override;
    HRESULT STDMETHODCALLTYPE CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                     ULARGE_INTEGER* written) override;
    HRESULT STDMETHODCALLTYPE Commit(DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Revert() override;
    HRESULT STDMETHODCALLTYPE LockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE UnlockRegion(ULARGE_INTEGER offset, ULARGE_INTEGER size, DWORD type) override;
    HRESULT STDMETHODCALLTYPE Stat(STATSTG* stat, DWORD flags) override;
    HRESULT STDMETHODCALLTYPE Clone(IStream** clone) override;

    const std::vector<StreamEvent>& Log() const noexcept { return mLog; }
    void ClearLog() noexcept { mLog.clear(); }
    // The events of one kind, in order.
    std::vector<StreamEvent> Events(StreamEvent::Kind kind) const;
    StreamFaults& Faults() noexcept { return mFaults; }
    ULONGLONG Position() const noexcept { return mPosition; }
    DWORD Mode() const noexcept { return mMode; }

protected:
    // The stream starts with one reference, its creator's.
    explicit StreamBase(DWORD mode) noexcept : mMode(mode) {}
    virtual ~StreamBase() = default;

    // Up to size bytes from offset; fewer only at the end of the data.
    virtual HRESULT ReadAt(ULONGLONG offset, void* data, ULONG size, ULONG* read) = 0;
    // All size bytes at offset, growing the data (with zeros up to offset) as needed.
    virtual HRESULT WriteAt(ULONGLONG offset, const void* data, ULONG size) = 0;
    virtual ULONGLONG Size() const = 0;
    virtual HRESULT Resize(ULONGLONG size) = 0;
    // Makes written bytes durable.
    virtual HRESULT Flush() { return S_OK; }

private:
    void Record(StreamEvent::Kind kind, ULONGLONG before, LONGLONG argument, DWORD origin, ULONGLONG result,
                HRESULT code);
    bool CanRead() const noexcept { return (mMode & STGM_ACCESS_MASK) != STGM_WRITE; }
    bool CanWrite() const noexcept { return (mMode & STGM_ACCESS_MASK) != STGM_READ; }

    volatile LONG mRefCount = 1;
    DWORD mMode;
    ULONGLONG mPosition = 0;
    ULONGLONG mBytesRead = 0;
    ULONGLONG mBytesWritten = 0;
    ULONG mSeeks = 0;
    StreamFaults mFaults;
    std::vector<StreamEvent> mLog;
};
