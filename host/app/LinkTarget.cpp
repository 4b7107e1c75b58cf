/*
 * Splits native paths and follows symbolic links one at a time with lstat and readlink, so that
 * the end of a chain need not exist.
 */
#include "host/app/LinkTarget.h"

#include <sys/stat.h>
#include <unistd.h>

namespace Kymorex {

std::string NativeFolderOf(const std::string& native)
{
    std::size_t slash = native.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : native.substr(0, slash);
}

std::string LinkTarget(std::string path, std::string& error)
{
    constexpr int kLinkLimit = 40;
    // Forty links are followed at most; the extra turn checks where the fortieth led.
    for (int followed = 0; followed <= kLinkLimit; ++followed) {
        struct stat info {};
        if (::lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode))
            return path;
        // The reported size can be 0, hence the spare room; a completely filled buffer counts as
        // cut short.
        std::string target(static_cast<std::size_t>(info.st_size > 0 ? info.st_size : 0) + 256, '\0');
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) >= target.size()) {
            error = "the link there cannot be read";
            return {};
        }
        target.resize(static_cast<std::size_t>(length));
        // A relative target starts from the link's folder: "/a/b" leading to "c" gives "/a/c".
        path = target.front() == '/' ? target : NativeFolderOf(path) + "/" + target;
    }
    error = "the links there lead round in a circle";
    return {};
}

} // namespace Kymorex
