/*
 * Implements the IStream behaviour that concrete streams share: reference count, position, access
 * checks, result codes and a log of calls. The public methods check first and then leave the
 * storage work to the virtual ReadAt, WriteAt, Resize, Flush and Size; the first two get explicit
 * offsets, so the position is managed here alone. Settings in mFaults shorten transfers or make
 * calls fail on purpose, measured against running totals of bytes and seeks. The reference count
 * is interlocked, but position, totals and log change without a lock.
 */
#include "platform/com/StreamBase.h"

#include "platform/win32/Interlocked.h"

#include <algorithm>
#include <cstring>
#include <new>

HRESULT STDMETHODCALLTYPE StreamBase::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (!IsEqualIID(iid, IID_IUnknown) && !IsEqualIID(iid, IID_ISequentialStream) && !IsEqualIID(iid, IID_IStream))
        return E_NOINTERFACE;
    *object = static_cast<IStream*>(this);
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE StreamBase::AddRef()
{
    return static_cast<ULONG>(InterlockedIncrement(&mRefCount));
}

ULONG STDMETHODCALLTYPE StreamBase::Release()
{
    // The count goes into a local because mRefCount is gone once the object has been deleted.
    LONG count = InterlockedDecrement(&mRefCount);
    if (count == 0)
        delete this;
    return static_cast<ULONG>(count);
}

void StreamBase::Record(StreamEvent::Kind kind, ULONGLONG before, LONGLONG argument, DWORD origin, ULONGLONG result,
                        HRESULT code)
{
    try {
        mLog.push_back({kind, before, argument, origin, result, code});
    } catch (const std::bad_alloc&) {
        // The log is for tests; a stream keeps working without it.
    }
}

std::vector<StreamEvent> StreamBase::Events(StreamEvent::Kind kind) const
{
    std::vector<StreamEvent> events;
    std::copy_if(mLog.begin(), mLog.end(), std::back_inserter(events),
                 [kind](const StreamEvent& event) { return event.kind == kind; });
    return events;
}

HRESULT STDMETHODCALLTYPE StreamBase::Read(void* data, ULONG size, ULONG* read)
{
    const ULONGLONG before = mPosition;
    ULONG done = 0;
    HRESULT code = S_OK;
    if (data == nullptr && size != 0) {
        code = STG_E_INVALIDPOINTER;
    } else if (!CanRead()) {
        code = STG_E_ACCESSDENIED;
    } else {
        ULONG asked = size;
        // A shortened read still answers S_OK, which makes callers cope with partial reads; 0
        // turns this off.
        if (mFaults.readChunk != 0)
            asked = std::min(asked, mFaults.readChunk);
        bool limited = false;
        // The limit applies to the total over all calls. With a limit of 100 and 90 bytes read, a
        // request for 30 delivers 10 and answers readLimitCode. A request for exactly 10 still
        // succeeds, and the code shows on the next one.
        if (mFaults.readLimit != StreamFaults::kNoLimit) {
            const ULONGLONG left = mFaults.readLimit > mBytesRead ? mFaults.readLimit - mBytesRead : 0;
            if (left < asked) {
                asked = static_cast<ULONG>(left);
                limited = true;
            }
        }
        // Skipping ReadAt for zero bytes also keeps a null `data` with size 0 away from it. The
        // exception becomes a result code because COM callers expect an HRESULT.
        try {
            code = asked != 0 ? ReadAt(mPosition, data, asked, &done) : S_OK;
        } catch (const std::bad_alloc&) {
            code = E_OUTOFMEMORY;
        }
        // Advances on failure too, by what ReadAt delivered before the error.
        mPosition += done;
        mBytesRead += done;
        // An error from ReadAt itself keeps its own code.
        if (SUCCEEDED(code) && limited)
            code = mFaults.readLimitCode;
    }
    if (read != nullptr)
        *read = done;
    Record(StreamEvent::Kind::Read, before, size, 0, done, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::Write(const void* data, ULONG size, ULONG* written)
{
    const ULONGLONG before = mPosition;
    ULONG done = 0;
    HRESULT code = S_OK;
    if (data == nullptr && size != 0) {
        code = STG_E_INVALIDPOINTER;
    } else if (!CanWrite()) {
        code = STG_E_ACCESSDENIED;
    } else {
        ULONG put = size;
        bool full = false;
        // Works on a running total like the read limit: with a limit of 100 and 90 bytes written,
        // a write of 30 stores 10, reports 10 and answers STG_E_MEDIUMFULL.
        if (mFaults.writeLimit != StreamFaults::kNoLimit) {
            const ULONGLONG left = mFaults.writeLimit > mBytesWritten ? mFaults.writeLimit - mBytesWritten : 0;
            if (left < put) {
                put = static_cast<ULONG>(left);
                full = true;
            }
        }
        try {
            code = put != 0 ? WriteAt(mPosition, data, put) : S_OK;
        } catch (const std::bad_alloc&) {
            code = STG_E_MEDIUMFULL;
        }
        // WriteAt gives no partial count: success means all of `put`, and a failure reports 0
        // bytes and leaves position and total as they were.
        if (SUCCEEDED(code)) {
            done = put;
            mPosition += put;
            mBytesWritten += put;
            if (full)
                code = STG_E_MEDIUMFULL;
        }
    }
    if (written != nullptr)
        *written = done;
    Record(StreamEvent::Kind::Write, before, size, 0, done, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::Seek(LARGE_INTEGER move, DWORD origin, ULARGE_INTEGER* position)
{
    const ULONGLONG before = mPosition;
    HRESULT code = S_OK;
    if (mSeeks != StreamFaults::kNever)
        ++mSeeks;
    // The current call is already counted, so with seeksBeforeFailure at 2 the third seek is the
    // first to fail.
    if (mFaults.seeksBeforeFailure != StreamFaults::kNever && mSeeks > mFaults.seeksBeforeFailure) {
        code = STG_E_INVALIDFUNCTION;
    } else {
        LONGLONG base = 0;
        switch (origin) {
        case STREAM_SEEK_SET:
            break;
        case STREAM_SEEK_CUR:
            base = static_cast<LONGLONG>(mPosition);
            break;
        case STREAM_SEEK_END:
            base = static_cast<LONGLONG>(Size());
            break;
        default:
            code = STG_E_INVALIDFUNCTION;
        }
        LONGLONG target = 0;
        // A target before the start or beyond the signed 64-bit range is refused and the position
        // stays. From 10, a relative move of -10 gives 0, while -12 gives -2 and fails. A target
        // past the end is accepted without changing the size.
        if (SUCCEEDED(code) && (__builtin_add_overflow(base, move.QuadPart, &target) || target < 0))
            code = STG_E_INVALIDFUNCTION;
        if (SUCCEEDED(code))
            mPosition = static_cast<ULONGLONG>(target);
    }
    if (position != nullptr && SUCCEEDED(code))
        position->QuadPart = mPosition;
    Record(StreamEvent::Kind::Seek, before, move.QuadPart, origin, mPosition, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::SetSize(ULARGE_INTEGER size)
{
    HRESULT code = S_OK;
    if (mFaults.failSetSize) {
        code = STG_E_MEDIUMFULL;
    } else if (!CanWrite()) {
        code = STG_E_ACCESSDENIED;
    } else {
        try {
            // The position is not adjusted, even when the stream shrinks to less than it.
            code = Resize(size.QuadPart);
        } catch (const std::bad_alloc&) {
            code = STG_E_MEDIUMFULL;
        }
    }
    Record(StreamEvent::Kind::SetSize, mPosition, static_cast<LONGLONG>(size.QuadPart), 0, 0, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::CopyTo(IStream* target, ULARGE_INTEGER size, ULARGE_INTEGER* read,
                                             ULARGE_INTEGER* written)
{
    if (target == nullptr)
        return STG_E_INVALIDPOINTER;
    BYTE chunk[4096];
    ULONGLONG left = size.QuadPart;
    ULONGLONG in = 0;
    ULONGLONG out = 0;
    HRESULT code = S_OK;
    while (left > 0) {
        ULONG got = 0;
        // Uses the public Read, so each chunk moves the position, is logged and meets the faults.
        // 10000 bytes go as 4096, 4096 and 1808.
        code = Read(chunk, static_cast<ULONG>(std::min<ULONGLONG>(left, sizeof chunk)), &got);
        in += got;
        // A successful read of no bytes is the end of the data: the copy stops early with S_OK,
        // and `read` shows the shortfall.
        if (FAILED(code) || got == 0)
            break;
        ULONG put = 0;
        // After a failed write `read` can exceed `written`, as the chunk has already been taken
        // from this stream.
        code = target->Write(chunk, got, &put);
        out += put;
        if (FAILED(code))
            break;
        left -= got;
    }
    if (read != nullptr)
        read->QuadPart = in;
    if (written != nullptr)
        written->QuadPart = out;
    // Other success codes, such as an S_FALSE from the target, are flattened to S_OK.
    return FAILED(code) ? code : S_OK;
}

HRESULT STDMETHODCALLTYPE StreamBase::Commit(DWORD flags)
{
    const HRESULT code = mFaults.failCommit ? STG_E_CANTSAVE : Flush();
    Record(StreamEvent::Kind::Commit, mPosition, flags, 0, 0, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::Revert()
{
    // Writes go straight to the storage hooks, so there is no pending transaction to roll back.
    return S_OK;
}

HRESULT STDMETHODCALLTYPE StreamBase::LockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE StreamBase::UnlockRegion(ULARGE_INTEGER, ULARGE_INTEGER, DWORD)
{
    return STG_E_INVALIDFUNCTION;
}

HRESULT STDMETHODCALLTYPE StreamBase::Stat(STATSTG* stat, DWORD flags)
{
    HRESULT code = S_OK;
    if (stat == nullptr) {
        code = STG_E_INVALIDPOINTER;
    } else if (mFaults.failStat) {
        code = STG_E_ACCESSDENIED;
    } else {
        std::memset(stat, 0, sizeof *stat);
        stat->type = STGTY_STREAM;
        stat->cbSize.QuadPart = Size();
        stat->grfMode = mMode;
    }
    Record(StreamEvent::Kind::Stat, mPosition, flags, 0, 0, code);
    return code;
}

HRESULT STDMETHODCALLTYPE StreamBase::Clone(IStream** clone)
{
    // Cleared although cloning is not supported, so the caller is not left with an uninitialised
    // pointer.
    if (clone != nullptr)
        *clone = nullptr;
    return E_NOTIMPL;
}
