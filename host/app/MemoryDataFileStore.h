// A store that keeps saved data files in memory, by path: for tests and runs that leave
// nothing on disk.
#pragma once

#include "host/app/DataFileStore.h"

#include <map>
#include <mutex>
#include <optional>

namespace Kymorex {

class MemoryDataFileStore final : public DataFileStore {
public:
    bool Save(const std::u16string& path, const DataFileContent& content, std::string& error) override;
    LoadResult Load(const std::u16string& path, DataFileContent& content, std::string& error) override;

    // What was saved last under the path (compared without regard to case).
    std::optional<DataFileContent> Saved(const std::u16string& path) const;
    std::size_t SaveCount() const;

private:
    struct PathLess {
        bool operator()(const std::u16string& a, const std::u16string& b) const;
    };

    mutable std::mutex mLock;
    std::map<std::u16string, DataFileContent, PathLess> mFiles;
    std::size_t mSaves = 0;
};

} // namespace Kymorex
