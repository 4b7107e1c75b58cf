// The data-file reader over a file made from the input. Whatever the bytes, loading ends with
// an answer, and what it accepts keeps within the limits of a data file.
#include "host/app/SqliteDataFileStore.h"
#include "platform/win32/WideChar.h"

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

using Kymorex::SqliteDataFileStore;

namespace {

// Aborts instead of using assert, so the checks also work under NDEBUG and the fuzzer sees a
// failure as a crash.
void Check(bool condition)
{
    if (!condition)
        std::abort();
}

const std::string& InputPath()
{
    // Made once per process. The process id keeps parallel jobs off each other's file: with TMPDIR
    // unset or empty, process 42 uses /tmp/fuzz_data_file-42.vyrkym.
    static const std::string path = [] {
        const char* base = std::getenv("TMPDIR");
        std::string made = std::string(base != nullptr && *base != '\0' ? base : "/tmp") + "/fuzz_data_file-" +
                           std::to_string(::getpid()) + ".vyrkym";
        return made;
    }();
    return path;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string& path = InputPath();
    // Mode "wb" truncates, so no tail of a longer earlier input remains.
    std::FILE* file = std::fopen(path.c_str(), "wb");
    Check(file != nullptr);
    // An empty input skips the write but is still loaded, as a file of zero bytes.
    Check(size == 0 || std::fwrite(data, 1, size, file) == size);
    // Closing flushes the buffered bytes, so it must come before the store opens the path.
    Check(std::fclose(file) == 0);

    SqliteDataFileStore store;
    Kymorex::DataFileContent content;
    std::string error;
    const Kymorex::DataFileStore::LoadResult result = store.Load(Utf8ToUtf16(path), content, error);
    // Reading leaves nothing beside the file.
    for (const char* beside : {"-journal", "-wal", "-shm"})
        Check(::access((path + beside).c_str(), F_OK) != 0);
    ::unlink(path.c_str());
    // A refused file must come with an error text; its content is not examined.
    if (result != Kymorex::DataFileStore::LoadResult::Loaded) {
        Check(!error.empty());
        return 0;
    }
    // At least one channel is required, while blocks, comments and streams may be empty.
    Check(!content.channels.empty() && content.channels.size() <= SqliteDataFileStore::kChannelLimit);
    Check(content.blocks.size() <= SqliteDataFileStore::kBlockLimit);
    // A block may hold fewer sample entries than intervals, but not more.
    for (const Kymorex::RecordedBlock& block : content.blocks)
        Check(block.samples.size() <= block.intervals.size());
    Check(content.comments.size() <= SqliteDataFileStore::kCommentLimit);
    for (const Kymorex::DataComment& comment : content.comments)
        Check(comment.text.size() <= SqliteDataFileStore::kTextLimit);
    Check(content.streams.size() <= SqliteDataFileStore::kStreamLimit);
    return 0;
}
