// Data files on disk, each an SQLite database of its own. Paths come in the host's form: a
// drive path goes to the folder that its drive letter is mapped to, a native path is taken as
// it stands. A save writes a new database beside the target and renames it over the target
// only once it is complete and synced, so that any failure leaves the previous file whole. A
// load checks everything it reads and refuses a damaged or foreign file with the reason.
#pragma once

#include "host/app/DataFileStore.h"

#include <cstdint>
#include <optional>

namespace Kymorex {

class SqliteDataFileStore final : public DataFileStore {
public:
    // Marks a database as a data file of this host, and the layout of its tables.
    static constexpr std::int32_t kApplicationId = 0x56594B4D;
    static constexpr std::int32_t kFormatVersion = 1;

    // What one data file may hold. A save refuses content beyond these as a load does, so that
    // every file saved can be opened again.
    static constexpr std::size_t kChannelLimit = 256;
    static constexpr std::size_t kBlockLimit = 1000000;
    static constexpr std::size_t kCommentLimit = 1000000;
    static constexpr std::size_t kTextLimit = 32767; // UTF-16 units of one comment
    static constexpr std::size_t kStreamLimit = 64;
    static constexpr std::size_t kStreamNameLimit = 256;
    static constexpr std::size_t kStreamBytesLimit = std::size_t{16} << 20;
    static constexpr std::size_t kSampleBytesLimit = std::size_t{64} << 20; // one channel of one block
    static constexpr std::uint64_t kContentBytesLimit = std::uint64_t{1} << 30;
    static constexpr LONG kOffsetLimit = 86400; // seconds either side of UTC

    bool Save(const std::u16string& path, const DataFileContent& content, std::string& error) override;
    LoadResult Load(const std::u16string& path, DataFileContent& content, std::string& error) override;

    // The steps of a save, so that a test can make one of them fail: making the new file,
    // writing its tables, syncing it, and putting it in the target's place.
    enum class SaveStep { Create, Write, Sync, Replace };
    void FailSaveAt(std::optional<SaveStep> step) { mFailAt = step; }

private:
    bool Failing(SaveStep step) const { return mFailAt == step; }

    std::optional<SaveStep> mFailAt;
};

} // namespace Kymorex
