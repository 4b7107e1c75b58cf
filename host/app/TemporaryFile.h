// A new file beside a target until it replaces the target; removed on every other way out.
#pragma once

#include <string>

namespace Kymorex {

class TemporaryFile {
public:
    TemporaryFile() = default;
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;
    ~TemporaryFile();

    // Makes an empty file of a name of its own in `folder`, the target's folder.
    bool Create(const std::string& folder, std::string& error);
    // Writes what was written to its path through to the disk, and closes the file.
    bool Sync(std::string& error);
    // Renames it over `target`, which must be in its folder, and syncs the folder so that the
    // rename is on disk too. After a failure the target is as it was; after success the file
    // is the target's and no longer removed.
    bool Replace(const std::string& target, std::string& error);

    const std::string& Path() const { return mPath; }

private:
    std::string mFolder;
    std::string mPath;
    int mDescriptor = -1;
};

} // namespace Kymorex
