/*
 * Loads, finds and unloads shared libraries through the dynamic loader, behind Windows' module
 * calls. A module handle is the address of a record: LoadLibraryW creates or completes it, runs
 * the library's DllMain and counts repeated loads, and FreeLibrary undoes this at the last
 * reference. GetModuleHandleExW may create a record earlier, with no loader handle and no
 * references, when code asks for its module by address. The executable has a record of its own
 * outside the table. The table and the set of names to be refused share one recursive lock.
 */
#include "platform/win32/Library.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Resource.h"
#include "platform/win32/WideChar.h"

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <climits>
#include <cstring>
#include <list>
#include <mutex>
#include <set>
#include <string>

// What LoadLibraryW hands out as HMODULE: one record per loaded library.
struct HINSTANCE__ {
    // Null marks a record made by GetModuleHandleExW that LoadLibraryW has not completed.
    void* handle = nullptr;
    const void* base = nullptr;
    std::string path;
    std::u16string requestedName;
    // LoadLibraryW calls not yet matched by FreeLibrary; the library holds one loader reference
    // however high this count is.
    int references = 0;
    DllMainFunction main = nullptr;
};

namespace {

// DllMain may load further libraries while the table is locked, as a Windows loader allows.
std::recursive_mutex& TableLock()
{
    static std::recursive_mutex* lock = new std::recursive_mutex; // outlives every static destructor
    return *lock;
}

// A list, because callers hold record addresses as handles: adding or removing other records must
// not move them.
std::list<HINSTANCE__>& Table()
{
    static auto* table = new std::list<HINSTANCE__>;
    return *table;
}

std::string ExecutableFolder()
{
    char buffer[PATH_MAX];
    ssize_t size = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
    if (size <= 0)
        return {};
    std::string path(buffer, static_cast<std::size_t>(size));
    // Keeps the final slash, so a file name can be appended directly.
    return path.substr(0, path.find_last_of('/') + 1);
}

std::string NativeName(LPCWSTR fileName)
{
    std::string name = Utf16ToUtf8(std::u16string_view(fileName));
    std::replace(name.begin(), name.end(), '\\', '/');
    return name;
}

std::string LoadedPath(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr || map->l_name == nullptr)
        return {};
    return map->l_name;
}

const void* LoadedBase(void* handle)
{
    link_map* map = nullptr;
    if (dlinfo(handle, RTLD_DI_LINKMAP, &map) != 0 || map == nullptr)
        return nullptr;
    return reinterpret_cast<const void*>(map->l_addr);
}

// Made once and kept out of Table(), so FindRecord does not return it; functions that accept the
// executable's handle compare with this record separately.
HINSTANCE__* ExecutableRecord()
{
    static HINSTANCE__* executable = [] {
        auto* record = new HINSTANCE__;
        record->handle = dlopen(nullptr, RTLD_NOW);
        record->base = LoadedBase(record->handle);
        char buffer[PATH_MAX];
        ssize_t size = readlink("/proc/self/exe", buffer, sizeof(buffer) - 1);
        if (size > 0)
            record->path.assign(buffer, static_cast<std::size_t>(size));
        record->references = 1;
        return record;
    }();
    return executable;
}

// The library's own DllMain, not one that dlsym finds in a library it depends on.
DllMainFunction OwnEntry(void* handle, const std::string& path)
{
    // dlsym on a handle also searches the library's dependencies, so the file that dladdr reports
    // for the symbol must match the library's own path. Without this, a dependency's DllMain would
    // be run for the wrong module.
    void* symbol = dlsym(handle, "DllMain");
    if (symbol == nullptr)
        return nullptr;
    Dl_info info{};
    if (dladdr(symbol, &info) == 0 || info.dli_fname == nullptr || path != info.dli_fname)
        return nullptr;
    return reinterpret_cast<DllMainFunction>(symbol);
}

// A bare name is tried beside the executable first, and only if no such file exists goes to the
// loader's search path. A name with a slash goes straight to dlopen.
void* OpenLibrary(const std::string& name)
{
    if (name.find('/') == std::string::npos) {
        std::string besideExecutable = ExecutableFolder() + name;
        if (access(besideExecutable.c_str(), F_OK) == 0)
            return dlopen(besideExecutable.c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    return dlopen(name.c_str(), RTLD_NOW | RTLD_LOCAL);
}

// "Plugins/Foo.DLL" gives "foo.dll". Without a slash, npos + 1 wraps to 0 and the whole name is
// kept.
std::string FoldedBaseName(std::string name)
{
    name = name.substr(name.find_last_of('/') + 1);
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    return name;
}

// Names from the environment, then what tests and the host set. Under TableLock.
std::set<std::string>& UnavailableNames()
{
    static auto* names = [] {
        auto* set = new std::set<std::string>;
        if (const char* list = std::getenv("RECURRA_MISSING_LIBRARIES")) {
            std::string item;
            // The closing NUL is handled as a separator before the loop ends, so the last item is
            // stored too: "Foo.dll; bar.dll" yields foo.dll and bar.dll.
            for (const char* c = list;; ++c) {
                if (*c == ';' || *c == ',' || *c == 0) {
                    if (!item.empty())
                        set->insert(FoldedBaseName(item));
                    item.clear();
                    if (*c == 0)
                        break;
                } else if (*c != ' ') {
                    item += *c == '\\' ? '/' : *c;
                }
            }
        }
        return set;
    }();
    return *names;
}

// Compares addresses without reading through `module`, so a handle whose record is gone is not
// dereferenced.
HINSTANCE__* FindRecord(HMODULE module)
{
    for (auto& record : Table()) {
        if (&record == module)
            return &record;
    }
    return nullptr;
}

} // namespace

HMODULE LoadLibraryW(LPCWSTR fileName)
{
    if (fileName == nullptr || *fileName == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::lock_guard guard(TableLock());
    // Checked before dlopen, so a refused library's static initialisers do not run. It also
    // precedes the table lookup, so a library that is already loaded is refused as well.
    if (UnavailableNames().count(FoldedBaseName(NativeName(fileName))) != 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    void* handle = OpenLibrary(NativeName(fileName));
    if (handle == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    for (auto& record : Table()) {
        if (record.handle == handle) {
            dlclose(handle); // the record already holds the loader's reference
            ++record.references;
            return &record;
        }
    }
    // The library's static initialisers may already have asked for their module by address.
    const void* base = LoadedBase(handle);
    // Reusing the record made during dlopen keeps the handle that the library's initialisers
    // obtained equal to the one returned here.
    HINSTANCE__* pending = nullptr;
    for (auto& record : Table()) {
        if (record.handle == nullptr && record.base == base)
            pending = &record;
    }
    HINSTANCE__& record = pending ? *pending : Table().emplace_back();
    record.handle = handle;
    record.path = LoadedPath(handle);
    record.base = base;
    record.requestedName = fileName;
    record.references = 1;
    record.main = OwnEntry(handle, record.path);
    // The record is complete by now, so DllMain can use its own handle in the other module calls.
    // If it answers FALSE, the resource image is unregistered before dlclose, and no detach call
    // follows.
    if (record.main && !record.main(&record, DLL_PROCESS_ATTACH, nullptr)) {
        UnregisterResourceImage(base);
        dlclose(handle);
        Table().remove_if([&](const HINSTANCE__& r) { return &r == &record; });
        SetLastError(ERROR_DLL_INIT_FAILED);
        return nullptr;
    }
    return &record;
}

FARPROC GetProcAddress(HMODULE module, LPCSTR procName)
{
    std::lock_guard guard(TableLock());
    HINSTANCE__* record = FindRecord(module);
    if (record == nullptr || record->handle == nullptr || procName == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    void* symbol = dlsym(record->handle, procName);
    if (symbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(symbol);
}

BOOL FreeLibrary(HMODULE module)
{
    std::lock_guard guard(TableLock());
    HINSTANCE__* record = FindRecord(module);
    // A count of zero means that LoadLibraryW has not completed the record, or that its DllMain is
    // just handling the detach, so a nested call cannot unload it twice.
    if (record == nullptr || record->references == 0) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (--record->references > 0)
        return TRUE;
    // DllMain runs while the image is still mapped and the record is still in the table, so its
    // handle keeps working during the detach.
    if (record->main)
        record->main(record, DLL_PROCESS_DETACH, nullptr);
    UnregisterResourceImage(record->base); // the data goes away with the image
    // Copied out first, because removing the record destroys the field that dlclose needs.
    void* handle = record->handle;
    Table().remove_if([&](const HINSTANCE__& r) { return &r == record; });
    dlclose(handle);
    return TRUE;
}

// Nothing needs switching off: DllMain is called here for process attach and detach, not for
// threads.
BOOL DisableThreadLibraryCalls(HMODULE /*module*/) { return TRUE; }

// Matches the whole name, ignoring case, against the one given at the first load, not against the
// resolved path. The reference count stays as it is.
HMODULE GetModuleHandleW(LPCWSTR moduleName)
{
    std::lock_guard guard(TableLock());
    if (moduleName == nullptr)
        return ExecutableRecord();
    for (auto& record : Table()) {
        if (lstrcmpiW(record.requestedName.c_str(), moduleName) == 0)
            return &record;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size)
{
    // A copy, so the record may go once the lock is released.
    std::u16string path;
    {
        std::lock_guard guard(TableLock());
        HINSTANCE__* record = module == nullptr ? ExecutableRecord() : FindRecord(module);
        if (record == nullptr && module == ExecutableRecord())
            record = ExecutableRecord();
        if (record == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return 0;
        }
        path = Utf8ToUtf16(record->path);
    }
    if (size == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The NUL needs room too: a path of 10 units requires a size of 11. With size 10, 9 units and
    // a NUL are written and the answer is 10, equal to the size, which tells the caller that the
    // path was cut.
    if (path.size() >= size) {
        std::copy_n(path.begin(), size - 1, fileName);
        fileName[size - 1] = 0;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return size;
    }
    std::copy(path.begin(), path.end(), fileName);
    fileName[path.size()] = 0;
    SetLastError(ERROR_SUCCESS);
    return static_cast<DWORD>(path.size());
}

BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module)
{
    if (module == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *module = nullptr;
    if (!(flags & GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS)) {
        *module = GetModuleHandleW(moduleName);
        return *module ? TRUE : FALSE;
    }
    // With this flag `moduleName` is not text but an address inside the wanted module; dladdr
    // finds the image that contains it.
    Dl_info info{};
    if (dladdr(moduleName, &info) == 0) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return FALSE;
    }
    std::lock_guard guard(TableLock());
    for (auto& record : Table()) {
        if (record.base == info.dli_fbase) {
            *module = &record;
            return TRUE;
        }
    }
    HINSTANCE__* executable = ExecutableRecord();
    if (executable->base == info.dli_fbase) {
        *module = executable;
        return TRUE;
    }
    // A library whose static initialisers run inside LoadLibraryW, before it has its record, or
    // one that the system loader brought in: it gets its record now, as on Windows, where the
    // module handle exists from the moment the image is mapped. LoadLibraryW completes it.
    HINSTANCE__& record = Table().emplace_back();
    record.base = info.dli_fbase;
    if (info.dli_fname)
        record.path = info.dli_fname;
    *module = &record;
    return TRUE;
}

// Null gives null here, whereas GetModuleFileNameW takes it as the executable.
const void* ModuleImageBase(HMODULE module)
{
    std::lock_guard guard(TableLock());
    if (module == ExecutableRecord())
        return ExecutableRecord()->base;
    HINSTANCE__* record = FindRecord(module);
    return record ? record->base : nullptr;
}

namespace PlatformLibraries {

// Folder and case are ignored, so "bin\\Foo.dll" and "foo.dll" name the same entry. Libraries
// already loaded stay loaded; the change affects later LoadLibraryW calls.
void SetUnavailable(LPCWSTR fileName, bool unavailable)
{
    if (fileName == nullptr)
        return;
    std::lock_guard guard(TableLock());
    const std::string name = FoldedBaseName(NativeName(fileName));
    if (unavailable)
        UnavailableNames().insert(name);
    else
        UnavailableNames().erase(name);
}

bool IsUnavailable(LPCWSTR fileName)
{
    if (fileName == nullptr)
        return false;
    std::lock_guard guard(TableLock());
    return UnavailableNames().count(FoldedBaseName(NativeName(fileName))) != 0;
}

} // namespace PlatformLibraries
