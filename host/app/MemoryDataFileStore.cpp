/*
 * Keeps whole copies of data files in a map under one mutex, which each public method holds while
 * it touches the map or the save counter.
 */
#include "host/app/MemoryDataFileStore.h"

#include "platform/win32/WideChar.h"

namespace Kymorex {

bool MemoryDataFileStore::PathLess::operator()(const std::u16string& a, const std::u16string& b) const
{
    // Paths that differ only in case are one key, as neither sorts before the other.
    return wcsicmp16(a.c_str(), b.c_str()) < 0;
}

bool MemoryDataFileStore::Save(const std::u16string& path, const DataFileContent& content, std::string& error)
{
    if (path.empty()) {
        error = "a data file needs a path to be saved";
        return false;
    }
    std::lock_guard guard(mLock);
    // Saving again replaces the content, but the key keeps its first spelling.
    mFiles[path] = content;
    ++mSaves;
    return true;
}

DataFileStore::LoadResult MemoryDataFileStore::Load(const std::u16string& path, DataFileContent& content,
                                                    std::string& error)
{
    std::lock_guard guard(mLock);
    auto found = mFiles.find(path);
    if (found == mFiles.end()) {
        // The caller's content is left untouched here.
        error = "no data file is kept under that path";
        return LoadResult::Missing;
    }
    content = found->second;
    return LoadResult::Loaded;
}

std::optional<DataFileContent> MemoryDataFileStore::Saved(const std::u16string& path) const
{
    std::lock_guard guard(mLock);
    auto found = mFiles.find(path);
    if (found == mFiles.end())
        return std::nullopt;
    // The copy is made before the guard lets go of the lock.
    return found->second;
}

std::size_t MemoryDataFileStore::SaveCount() const
{
    std::lock_guard guard(mLock);
    return mSaves;
}

} // namespace Kymorex
