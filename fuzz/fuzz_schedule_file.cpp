// The reader of schedule settings files, over the input's bytes as the file's. Whatever the
// bytes, reading ends with an answer and a bounded result; what a whole file gave writes, and
// from then on reads and writes to the same bytes.
#include "schedule/ScheduleFileFormat.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using KymoRecurra::ScheduleFileContent;
using KymoRecurra::ScheduleFileFormat;

namespace {

constexpr char16_t kPath[] = u"C:\\exp\\day1.vyrsched";

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

std::string Written(const ScheduleFileContent& content)
{
    std::string bytes;
    std::u16string problem;
    Check(ScheduleFileFormat::Write(kPath, content.entries, content.hwType, content.monitorMode, {}, bytes, problem));
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ScheduleFileContent content;
    if (!ScheduleFileFormat::Read(bytes, kPath, content))
        return 0;
    Check(content.entries.size() >= static_cast<std::size_t>(ScheduleFileFormat::kMinRecords));
    Check(content.entries.size() <= static_cast<std::size_t>(ScheduleFileFormat::kMaxRecords));
    Check(content.storedPaths.size() == content.entries.size());

    // Texts shorter than two characters and rows without a saved data file change on the first
    // write; after it the form is fixed.
    const std::string first = Written(content);
    ScheduleFileContent again;
    Check(ScheduleFileFormat::Read(first, kPath, again));
    const std::string second = Written(again);
    ScheduleFileContent third;
    Check(ScheduleFileFormat::Read(second, kPath, third));
    Check(Written(third) == second);
    return 0;
}
