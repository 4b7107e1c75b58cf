// The system's only error log: one line per failure on the standard error stream, written by
// the base library's exceptions.
#pragma once

#include <string_view>

namespace VYR {

// Receives a whole line, its new-line character included. Must not throw.
using ErrorLineSink = void (*)(std::u16string_view line);

// Writes "VYRBOOTLOG: ", the text and a new line to the sink. A line that cannot be built
// (no memory) is dropped: reporting a failure must not raise another.
void WriteErrorLine(std::u16string_view text) noexcept;

// Installs the sink and answers the one it replaces; null restores the default, which writes
// the line as UTF-8 to the standard error stream and flushes it.
ErrorLineSink SetErrorLineSink(ErrorLineSink sink) noexcept;

} // namespace VYR
