// Where a native path leads: the folder it stands in, and the file at the end of its links.
#pragma once

#include <string>

namespace Kymorex {

// The folder part of a native path: "." when it has none, "/" for a file at the root.
std::string NativeFolderOf(const std::string& native);

// The file that a path names once its links are followed: the path itself when it is no link
// (or nothing is there yet), else the end of its chain of links, which may not exist yet
// either. Empty, with the reason, for a chain that does not end.
std::string LinkTarget(std::string path, std::string& error);

} // namespace Kymorex
