// Whole files as bytes, for the module's plain text files. Paths in Windows or native form.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace KymoRecurra {

// The file's bytes; false when it cannot be opened or read, or is longer than `maxBytes`.
bool ReadWholeFile(std::u16string_view path, std::size_t maxBytes, std::string& bytes);

// Writes `bytes` beside the file and then puts them in its place, so that a write that fails
// halfway leaves the old file as it was. False, with the reason in `problem`, when any step
// failed; the partial copy is removed.
bool ReplaceWholeFile(std::u16string_view path, std::string_view bytes, std::string& problem);

} // namespace KymoRecurra
