#include "base/ErrorLine.h"

#include "platform/win32/CodePage.h"

#include <atomic>
#include <cstdio>
#include <string>

namespace VYR {

namespace {

// Narrow output only: giving stderr a wide orientation would make every later 8-bit write to
// it fail.
void WriteToStandardError(std::u16string_view line)
{
    const int units = static_cast<int>(line.size());
    const int size = WideCharToMultiByte(CP_UTF8, 0, line.data(), units, nullptr, 0, nullptr, nullptr);
    if (size <= 0)
        return;
    std::string bytes(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, line.data(), units, bytes.data(), size, nullptr, nullptr);
    // One write, so that lines from several threads do not interleave.
    std::fwrite(bytes.data(), 1, bytes.size(), stderr);
    std::fflush(stderr);
}

std::atomic<ErrorLineSink> gSink{nullptr};

} // namespace

void WriteErrorLine(std::u16string_view text) noexcept
{
    try {
        std::u16string line = u"VYRBOOTLOG: ";
        line.append(text);
        line.push_back(u'\n');
        ErrorLineSink sink = gSink.load();
        if (sink != nullptr)
            sink(line);
        else
            WriteToStandardError(line);
    } catch (...) {
    }
}

ErrorLineSink SetErrorLineSink(ErrorLineSink sink) noexcept
{
    return gSink.exchange(sink);
}

} // namespace VYR
