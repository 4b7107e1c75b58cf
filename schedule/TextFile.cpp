/*
 * Reads and replaces whole files through the C library, after turning the path into its native
 * form. ReadWholeFile collects blocks up to a size limit. ReplaceWholeFile writes a neighbouring
 * file completely and only then renames it over the target.
 */
#include "schedule/TextFile.h"

#include "platform/win32/FileSystem.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace KymoRecurra {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Reads errno, so it must be called right after the failed step, before another library call can
// change it.
std::string Reason(const char* step)
{
    return std::string(step) + ": " + std::strerror(errno);
}

} // namespace

bool ReadWholeFile(std::u16string_view path, std::size_t maxBytes, std::string& bytes)
{
    bytes.clear();
    const std::string native = PlatformFiles::NativePath(path);
    if (native.empty())
        return false;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(native.c_str(), "rb"));
    if (!file)
        return false;
    char buffer[4096];
    for (;;) {
        const std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        // Tested after each block, so at most one block beyond the limit is held; a file of
        // exactly maxBytes passes.
        if (bytes.size() > maxBytes)
            return false;
        // A short block means the end or an error, and only ferror tells them apart.
        if (got < sizeof buffer)
            return std::ferror(file.get()) == 0;
    }
}

bool ReplaceWholeFile(std::u16string_view path, std::string_view bytes, std::string& problem)
{
    const std::string native = PlatformFiles::NativePath(path, problem);
    if (native.empty())
        return false;
    const std::string beside = native + ".saving";
    std::FILE* file = std::fopen(beside.c_str(), "wb");
    if (file == nullptr) {
        problem = Reason("cannot create the file");
        return false;
    }
    bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
    if (!written)
        problem = Reason("cannot write the file");
    // The file is closed even after a failed write, but the first reason is kept.
    if (std::fclose(file) != 0 && written) {
        written = false;
        problem = Reason("cannot close the file");
    }
    if (written && std::rename(beside.c_str(), native.c_str()) != 0) {
        written = false;
        problem = Reason("cannot replace the file");
    }
    if (!written)
        std::remove(beside.c_str());
    return written;
}

} // namespace KymoRecurra
