/*
 * Replaces a file by way of a new one, so that the target is never seen half written. The order is
 * Create, writing through Path(), Sync, then Replace; mPath stays set until the rename succeeds,
 * and the destructor unlinks whatever it names.
 */
#include "host/app/TemporaryFile.h"

#include "host/app/SystemErrorText.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace Kymorex {

namespace {

// The rename is on disk only once the folder is; the file is in place either way.
void SyncFolder(const std::string& folder)
{
    int descriptor = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor >= 0) {
        ::fsync(descriptor);
        ::close(descriptor);
    }
}

} // namespace

TemporaryFile::~TemporaryFile()
{
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    if (!mPath.empty())
        ::unlink(mPath.c_str());
}

bool TemporaryFile::Create(const std::string& folder, std::string& error)
{
    // Shared by all instances, so two saves in one process try different names; the process id
    // separates processes.
    static std::atomic<unsigned> counter{0};
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path =
            folder + "/.vyrkym-" + std::to_string(::getpid()) + "-" + std::to_string(++counter) + ".saving";
        // O_EXCL makes an existing file fail with EEXIST, which moves on to the next number
        // instead of overwriting it.
        int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            mDescriptor = descriptor;
            mFolder = folder;
            mPath = std::move(path);
            return true;
        }
        if (errno != EEXIST) {
            error = "cannot write in its folder: " + SystemErrorText(errno);
            return false;
        }
    }
    error = "cannot find a free name for the new file in its folder";
    return false;
}

bool TemporaryFile::Sync(std::string& error)
{
    int result = ::fsync(mDescriptor);
    int closed = ::close(mDescriptor);
    // Cleared even after a failure, so the destructor does not close the descriptor twice.
    mDescriptor = -1;
    if (result != 0 || closed != 0) {
        error = "cannot write the new file to disk: " + SystemErrorText(errno);
        return false;
    }
    return true;
}

bool TemporaryFile::Replace(const std::string& target, std::string& error)
{
    if (::rename(mPath.c_str(), target.c_str()) != 0) {
        error = "cannot put the new file in place: " + SystemErrorText(errno);
        return false;
    }
    // The name now belongs to the target; an empty path stops the destructor from unlinking.
    mPath.clear();
    SyncFolder(mFolder);
    return true;
}

} // namespace Kymorex
