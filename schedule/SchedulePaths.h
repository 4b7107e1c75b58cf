// Path texts of the schedule settings file, in Windows form: backslashes, drive letters and
// network paths, names compared in any letter case.
#pragma once

#include <string>
#include <string_view>

namespace KymoRecurra {

// The text before the last backslash; the whole text when there is none.
std::u16string GetFolderFromPath(std::u16string_view path);
// The text after the last backslash; the whole text when there is none, empty when the text
// ends with a backslash.
std::u16string GetFileNameFromPath(std::u16string_view path);
// Every occurrence of `find` replaced, the search going on after each inserted replacement.
// An empty `find` matches nothing: the source comes back unchanged.
std::u16string ReplaceAll(std::u16string_view source, std::u16string_view find, std::u16string_view replacement);
// The path with a dot and `extension` appended, unless it ends with them already in any
// letter case: "week1" and "vyrsched" give "week1.vyrsched", "week1.VYRSCHED" stays.
std::u16string WithExtension(std::u16string_view path, std::u16string_view extension);
// The text in lower case, unit by unit.
std::u16string LowerCase(std::u16string_view text);
// A drive path ("C:\x", also a colon as third character as old files wrote it) or a network
// path ("\\server\share\x"): not to be joined to a folder.
bool IsAbsolutePath(std::u16string_view path);

} // namespace KymoRecurra
