/*
 * Takes path texts apart, rewrites them and classifies them by their characters alone, without
 * asking the file system whether a path exists. The functions keep no state; WithExtension relies
 * on LowerCase to match an ending in any letter case.
 */
#include "schedule/SchedulePaths.h"

#include "platform/win32/WideChar.h"

namespace KymoRecurra {

std::u16string GetFolderFromPath(std::u16string_view path)
{
    const std::size_t last = path.rfind(u'\\');
    // The backslash itself is dropped: "C:\a.txt" gives "C:".
    return std::u16string(last == std::u16string_view::npos ? path : path.substr(0, last));
}

std::u16string GetFileNameFromPath(std::u16string_view path)
{
    const std::size_t last = path.rfind(u'\\');
    return std::u16string(last == std::u16string_view::npos ? path : path.substr(last + 1));
}

std::u16string ReplaceAll(std::u16string_view source, std::u16string_view find, std::u16string_view replacement)
{
    std::u16string result(source);
    if (find.empty())
        return result;
    // The search resumes behind the inserted text, so replacing "a" with "aa" ends instead of
    // finding its own output again.
    for (std::size_t at = result.find(find); at != std::u16string::npos;
         at = result.find(find, at + replacement.size()))
        result.replace(at, find.size(), replacement);
    return result;
}

std::u16string WithExtension(std::u16string_view path, std::u16string_view extension)
{
    const std::u16string ending = u"." + LowerCase(extension);
    // The size test comes first because the subtraction would wrap around for a path shorter than
    // the ending.
    if (path.size() >= ending.size() && LowerCase(path.substr(path.size() - ending.size())) == ending)
        return std::u16string(path);
    return std::u16string(path) + u"." + std::u16string(extension);
}

std::u16string LowerCase(std::u16string_view text)
{
    std::u16string lower(text);
    for (char16_t& unit : lower)
        unit = towlower16(unit);
    return lower;
}

bool IsAbsolutePath(std::u16string_view path)
{
    if (path.size() >= 2 && path[0] == u'\\' && path[1] == u'\\')
        return true;
    return (path.size() >= 2 && path[1] == u':') || (path.size() >= 3 && path[2] == u':');
}

} // namespace KymoRecurra
