// The version source: the fixed file info and the texts of one string table, compiled into the
// version block's binary layout (VS_VERSIONINFO, as platform/win32/VersionResource.h lays out).
//
//   # comment
//   file-version 1.2.3.4           four numbers 0 to 65535, required
//   product-version 1.2.3.4        defaults to the file version
//   translation 0409 04B0          language and code page in hex, defaults to 0409 04B0
//   FileVersion "1.2.3.4"          a text of the string table: a name, a blank, a quoted text
#pragma once

#include <string>
#include <vector>

namespace ResourceSource {

struct VersionBlock {
    std::vector<unsigned char> bytes;
    unsigned language = 0; // of the translation; the resource is registered under it
};

// Throws std::runtime_error naming the file and, for a malformed line, the line.
VersionBlock ReadVersionBlock(const std::string& path);

} // namespace ResourceSource
