// Where data files are kept when they are saved. The host's data files go through this, so
// that a store of files on disk can take the place of the one in memory.
#pragma once

#include "host/app/DataFileContent.h"

#include <string>

namespace Kymorex {

class DataFileStore {
public:
    enum class LoadResult {
        Loaded,
        Missing,    // nothing is kept under the path
        Unreadable, // something is, but no data file this host can read
    };

    virtual ~DataFileStore() = default;
    // False with the reason in `error` when the content could not be kept; what was kept
    // under the path before stays then.
    virtual bool Save(const std::u16string& path, const DataFileContent& content, std::string& error) = 0;
    // Anything but Loaded comes with the reason in `error` and leaves `content` as it was.
    virtual LoadResult Load(const std::u16string& path, DataFileContent& content, std::string& error) = 0;
};

} // namespace Kymorex
