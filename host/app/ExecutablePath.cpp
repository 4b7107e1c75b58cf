/*
 * Builds the path of a file beside the running program from the link /proc/self/exe.
 */
#include "host/app/ExecutablePath.h"

#include "platform/win32/WideChar.h"

#include <climits>
#include <unistd.h>

namespace Kymorex {

std::u16string PathBesideExecutable(std::u16string_view fileName)
{
    char buffer[PATH_MAX];
    ssize_t size = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    std::string folder;
    if (size > 0) {
        // readlink writes no terminator, so the length it returned sets the end. Erasing after the
        // last slash keeps the slash: /opt/app/host becomes /opt/app/.
        folder.assign(buffer, static_cast<std::size_t>(size));
        folder.erase(folder.find_last_of('/') + 1);
    }
    return Utf8ToUtf16(folder) + std::u16string(fileName);
}

} // namespace Kymorex
