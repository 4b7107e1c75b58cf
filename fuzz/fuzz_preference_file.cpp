// The preference file reader: whatever the file holds, every value it gives names a value
// and fits a line, and writing the values out reads back as the same values without a note.
#include "host/app/PreferenceFile.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Kymorex::PreferenceFile;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const PreferenceFile::Contents contents = PreferenceFile::Parse(in);
    Check(contents.values.size() <= PreferenceFile::kMaxValues);
    for (const Kymorex::PreferenceValue& value : contents.values) {
        Check(PreferenceFile::IsValuePath(value.path));
        Check(PreferenceFile::Line(value).size() <= PreferenceFile::kMaxLineBytes);
    }

    std::istringstream written(PreferenceFile::Format(contents.values));
    const PreferenceFile::Contents again = PreferenceFile::Parse(written);
    Check(again.notes.empty());
    Check(again.values.size() == contents.values.size());
    for (std::size_t i = 0; i < again.values.size(); ++i) {
        Check(again.values[i].path == contents.values[i].path);
        Check(again.values[i].text == contents.values[i].text);
    }
    return 0;
}
