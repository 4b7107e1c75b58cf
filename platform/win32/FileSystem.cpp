/*
 * Turns Windows-form paths into native ones and answers queries about volumes, attributes and the
 * documents folder, as well as folder creation, mostly through POSIX calls on the result. Drive
 * roots and the overrides for tests sit in one process-wide record guarded by its mutex, so a
 * setter affects later queries from every thread. A query that takes a path converts it with
 * NativePath first and treats an empty result as a failure. The BOOL and attribute functions leave
 * their reason in the last error, while the documents query answers with an HRESULT alone.
 */
#include "platform/win32/FileSystem.h"

#include "platform/win32/HResult.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"

#include <sys/stat.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstdlib>
#include <map>
#include <mutex>
#include <string_view>
#include <vector>

namespace {

struct FileState {
    std::mutex lock;
    // Keys are lower-case: SetDriveRoot and NativePath both fold the letter, so C: and c: share
    // one entry. An empty root is never stored.
    std::map<char16_t, std::string> driveRoots;
    // Negative means no override, which leaves 0 free to stand for a full volume.
    LONGLONG freeOverride = -1;
    bool failFreeSpace = false;
    // Empty means DefaultDocuments, worked out anew at each query.
    std::u16string documents;
    bool failDocuments = false;
};

FileState& State()
{
    // Created on first use and never destroyed, so code that runs during program exit can still
    // lock the mutex.
    static auto* state = new FileState;
    return *state;
}

bool IsDriveLetter(char16_t unit)
{
    return (unit >= u'a' && unit <= u'z') || (unit >= u'A' && unit <= u'Z');
}

std::u16string DefaultDocuments()
{
    // An unset HOME and an empty one are treated alike; without the second test an empty HOME
    // would give "/Documents" at the root.
    const char* home = std::getenv("HOME");
    return Utf8ToUtf16(std::string(home && *home ? home : "/tmp") + "/Documents");
}

// The nearest existing folder at or above `path`, so that free space can be asked for a file
// that does not exist yet.
std::string ExistingAncestor(std::string path)
{
    struct stat info {};
    // Each pass drops the last component: for /data/new/a.txt with only /data present it tries
    // /data/new, then stops at /data. A relative path that runs out of slashes ends at the current
    // folder.
    while (!path.empty() && stat(path.c_str(), &info) != 0) {
        std::size_t slash = path.find_last_of('/');
        if (slash == std::string::npos)
            return ".";
        // A slash at position 0 is the root itself; cutting there would leave an empty string and
        // turn the answer into the current folder.
        path = slash == 0 ? "/" : path.substr(0, slash);
    }
    return path.empty() ? "." : path;
}

// A path below a drive's root with its "." and ".." resolved by name, as Windows resolves them
// before it looks at any folder: "rats/../x" is "x" whether or not "rats" exists. False when a
// ".." would climb above the root. A separator at the end stays.
bool ResolveBelowRoot(std::string_view path, std::string& resolved)
{
    // The names are views into the characters of `path`, so `resolved` must not be the string that
    // `path` looks at: it is cleared before they are read.
    std::vector<std::string_view> names;
    std::size_t start = 0;
    // With <= the piece after a final slash is visited too; it is empty and dropped, like the one
    // between doubled slashes.
    while (start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos)
            slash = path.size();
        const std::string_view name = path.substr(start, slash - start);
        if (name == "..") {
            // Tested at each step and not on the end result, so "a/../../b" is refused at its
            // second ".." even though a name follows.
            if (names.empty())
                return false;
            names.pop_back();
        } else if (!name.empty() && name != ".") {
            names.push_back(name);
        }
        start = slash + 1;
    }
    resolved.clear();
    for (std::string_view name : names) {
        resolved += '/';
        resolved += name;
    }
    // A path ending in "/", "." or ".." names a folder and keeps a separator: "a/b/.." becomes
    // "/a/" and "a/.." becomes "/". An empty path stays empty.
    const std::size_t last = path.find_last_of('/');
    const std::string_view tail = last == std::string_view::npos ? path : path.substr(last + 1);
    if (!path.empty() && (tail.empty() || tail == "." || tail == ".."))
        resolved += '/';
    return true;
}

} // namespace

namespace PlatformFiles {

void SetDriveRoot(char16_t letter, const std::string& nativeRoot)
{
    FileState& state = State();
    std::lock_guard guard(state.lock);
    char16_t key = towlower16(letter);
    if (nativeRoot.empty())
        state.driveRoots.erase(key);
    else
        state.driveRoots[key] = nativeRoot;
}

void ClearDriveRoots()
{
    FileState& state = State();
    std::lock_guard guard(state.lock);
    state.driveRoots.clear();
}

std::string NativePath(std::u16string_view path, std::string& problem)
{
    problem.clear();
    std::u16string rest;
    std::string root;
    // With C: mapped to /srv/c/, "C:\a\..\b.txt" leaves "\a\..\b.txt" here, resolves to "/b.txt"
    // and ends as "/srv/c/b.txt". "C:b.txt" gives the same, since there is no current folder per
    // drive.
    if (path.size() >= 2 && IsDriveLetter(path[0]) && path[1] == u':') {
        FileState& state = State();
        std::lock_guard guard(state.lock);
        auto found = state.driveRoots.find(towlower16(path[0]));
        if (found == state.driveRoots.end()) {
            problem = "its drive is not mapped to a folder";
            return {};
        }
        root = found->second;
        rest = path.substr(2);
    } else {
        rest = path;
    }
    std::string native = Utf16ToUtf8(rest);
    // Replacing after the conversion to UTF-8 cannot hit part of another character, because bytes
    // of multi-byte sequences are all above 0x7F.
    for (char& c : native) {
        if (c == '\\')
            c = '/';
    }
    // A non-empty root marks a drive path. Other paths skip this block, so their ".." stays for
    // the system to resolve.
    if (!root.empty()) {
        std::string below;
        if (!ResolveBelowRoot(native, below)) {
            problem = "its \"..\" climbs above the root of its drive";
            return {};
        }
        native = std::move(below);
        // The part below starts with its own slash or is empty, so the root's trailing ones would
        // double it. A root of "/" shrinks to nothing here, and a bare "c:" then needs the "/" put
        // back below.
        while (!root.empty() && root.back() == '/')
            root.pop_back();
        native.insert(0, root);
        if (native.empty())
            native = "/";
    }
    return native;
}

std::string NativePath(std::u16string_view path)
{
    std::string problem;
    return NativePath(path, problem);
}

void OverrideFreeSpace(LONGLONG bytes, bool fail)
{
    FileState& state = State();
    std::lock_guard guard(state.lock);
    state.freeOverride = bytes;
    state.failFreeSpace = fail;
}

void SetDocumentsFolder(const std::u16string& path)
{
    FileState& state = State();
    std::lock_guard guard(state.lock);
    state.documents = path;
}

void FailDocumentsFolder(bool fail)
{
    FileState& state = State();
    std::lock_guard guard(state.lock);
    state.failDocuments = fail;
}

} // namespace PlatformFiles

BOOL GetDiskFreeSpaceExW(LPCWSTR folder, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total, ULARGE_INTEGER* free)
{
    {
        // The lock must end with this block: NativePath below takes the same mutex, which is not
        // recursive.
        FileState& state = State();
        std::lock_guard guard(state.lock);
        // Tested before the override, so a requested failure wins whatever byte count was set with
        // it.
        if (state.failFreeSpace) {
            SetLastError(ERROR_PATH_NOT_FOUND);
            return FALSE;
        }
        // The total is made up as twice the free bytes: an override of 1000 reports 1000 free of
        // 2000. The folder is not looked at.
        if (state.freeOverride >= 0) {
            ULONGLONG bytes = static_cast<ULONGLONG>(state.freeOverride);
            if (freeToCaller)
                freeToCaller->QuadPart = bytes;
            if (free)
                free->QuadPart = bytes;
            if (total)
                total->QuadPart = bytes * 2;
            return TRUE;
        }
    }
    std::string native = PlatformFiles::NativePath(folder ? std::u16string_view(folder) : std::u16string_view(u"."));
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    struct statvfs volume {};
    if (statvfs(ExistingAncestor(native).c_str(), &volume) != 0) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Block counts are in units of f_frsize, and the cast makes the product 64-bit. f_bavail
    // leaves out blocks reserved for privileged users, which f_bfree includes.
    if (freeToCaller)
        freeToCaller->QuadPart = static_cast<ULONGLONG>(volume.f_bavail) * volume.f_frsize;
    if (free)
        free->QuadPart = static_cast<ULONGLONG>(volume.f_bfree) * volume.f_frsize;
    if (total)
        total->QuadPart = static_cast<ULONGLONG>(volume.f_blocks) * volume.f_frsize;
    return TRUE;
}

HRESULT SHGetFolderPathW(HWND /*owner*/, int folder, HANDLE /*token*/, DWORD /*flags*/, LPWSTR path)
{
    if (path == nullptr)
        return E_INVALIDARG;
    // Emptied before the other checks, so a failure after this point leaves the caller an empty
    // text.
    path[0] = 0;
    if (folder != CSIDL_PERSONAL)
        return E_INVALIDARG;
    std::u16string documents;
    {
        FileState& state = State();
        std::lock_guard guard(state.lock);
        if (state.failDocuments)
            return E_FAIL;
        documents = state.documents.empty() ? DefaultDocuments() : state.documents;
    }
    // The buffer holds MAX_PATH units with the NUL, so 259 is the longest path that fits; a longer
    // one fails instead of being cut.
    if (documents.size() >= MAX_PATH)
        return E_FAIL;
    wcsncpy16(path, documents.c_str(), MAX_PATH);
    return S_OK;
}

DWORD GetFileAttributesW(LPCWSTR path)
{
    std::string native = path ? PlatformFiles::NativePath(path) : std::string();
    struct stat info {};
    // A null path, an unmapped drive and a failed stat all report the same error.
    if (native.empty() || stat(native.c_str(), &info) != 0) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return INVALID_FILE_ATTRIBUTES;
    }
    return S_ISDIR(info.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : FILE_ATTRIBUTE_NORMAL;
}

BOOL CreateDirectoryW(LPCWSTR path, void* /*security*/)
{
    std::string native = path ? PlatformFiles::NativePath(path) : std::string();
    if (native.empty()) {
        SetLastError(ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    // Makes one level only, so a missing parent fails. Apart from an existing name, every cause is
    // reported as path not found.
    if (mkdir(native.c_str(), 0777) != 0) {
        SetLastError(errno == EEXIST ? 183 /* ERROR_ALREADY_EXISTS */ : ERROR_PATH_NOT_FOUND);
        return FALSE;
    }
    return TRUE;
}
