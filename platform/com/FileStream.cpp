/*
 * Implements the storage hooks of StreamBase over a POSIX file descriptor. Open turns the STGM
 * mode into open flags, accepts regular files only and hands the descriptor to a new stream, whose
 * destructor closes it. Reads and writes pass their own offset to pread and pwrite, so the
 * descriptor's file position plays no part.
 */
#include "platform/com/FileStream.h"

#include "platform/win32/WideChar.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

HRESULT FromErrno(int error)
{
    switch (error) {
    case ENOENT:
    case ENOTDIR:
        return STG_E_FILENOTFOUND;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
        return STG_E_ACCESSDENIED;
    case ENOSPC:
    case EFBIG:
        return STG_E_MEDIUMFULL;
    default:
        return E_FAIL;
    }
}

} // namespace

HRESULT FileStream::Open(const WCHAR* path, DWORD mode, FileStream** stream)
{
    if (stream == nullptr)
        return STG_E_INVALIDPOINTER;
    *stream = nullptr;
    if (path == nullptr || path[0] == 0)
        return STG_E_FILENOTFOUND;
    int flags = O_CLOEXEC;
    switch (mode & STGM_ACCESS_MASK) {
    case STGM_READ:
        flags |= O_RDONLY;
        break;
    case STGM_WRITE:
        flags |= O_WRONLY;
        break;
    case STGM_READWRITE:
        flags |= O_RDWR;
        break;
    default:
        return E_INVALIDARG;
    }
    // With read access alone STGM_CREATE is ignored, so such an open neither creates nor empties a
    // file.
    if ((mode & STGM_CREATE) != 0 && (mode & STGM_ACCESS_MASK) != STGM_READ)
        flags |= O_CREAT | O_TRUNC;
    const int descriptor = ::open(Utf16ToUtf8(path).c_str(), flags, 0644);
    if (descriptor < 0)
        return FromErrno(errno);
    struct stat info {};
    // A directory can be opened for reading, so the type is checked, and on the descriptor already
    // held, which a rename of the path cannot change.
    if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(descriptor);
        return STG_E_ACCESSDENIED;
    }
    *stream = new FileStream(descriptor, mode);
    return S_OK;
}

FileStream::~FileStream()
{
    ::close(mDescriptor);
}

HRESULT FileStream::ReadAt(ULONGLONG offset, void* data, ULONG size, ULONG* read)
{
    ULONG done = 0;
    // pread may deliver less than asked: of 100 bytes wanted and 60 received, the next round asks
    // for 40 at offset + 60. Zero bytes mean the end of the file.
    while (done < size) {
        const ssize_t got =
            ::pread(mDescriptor, static_cast<char*>(data) + done, size - done, static_cast<off_t>(offset + done));
        if (got < 0 && errno == EINTR)
            continue;
        // The bytes read before the error are still reported, and StreamBase::Read moves its
        // position past them.
        if (got < 0) {
            *read = done;
            return STG_E_READFAULT;
        }
        if (got == 0)
            break;
        done += static_cast<ULONG>(got);
    }
    *read = done;
    return S_OK;
}

HRESULT FileStream::WriteAt(ULONGLONG offset, const void* data, ULONG size)
{
    ULONG done = 0;
    while (done < size) {
        const ssize_t put = ::pwrite(mDescriptor, static_cast<const char*>(data) + done, size - done,
                                     static_cast<off_t>(offset + done));
        if (put < 0 && errno == EINTR)
            continue;
        // A return of zero counts as a fault, so the loop cannot spin without progress.
        if (put <= 0)
            return put < 0 ? FromErrno(errno) : STG_E_WRITEFAULT;
        done += static_cast<ULONG>(put);
    }
    return S_OK;
}

// Asked of the system on each call, so a change of size made elsewhere is seen; 0 also stands for
// a failed fstat.
ULONGLONG FileStream::Size() const
{
    struct stat info {};
    return ::fstat(mDescriptor, &info) == 0 ? static_cast<ULONGLONG>(info.st_size) : 0;
}

HRESULT FileStream::Resize(ULONGLONG size)
{
    return ::ftruncate(mDescriptor, static_cast<off_t>(size)) == 0 ? S_OK : FromErrno(errno);
}

HRESULT FileStream::Flush()
{
    return ::fsync(mDescriptor) == 0 ? S_OK : STG_E_WRITEFAULT;
}
