/*
 * Keeps a process-wide list of resource directories, one entry per registration, and searches it
 * by image base, type, name and language. An HRSRC is a pointer to the matching ResourceEntry, and
 * LoadResource and SizeofResource read their answers straight from it, so nothing is copied or
 * freed. LoadStringW goes through the same lookup and then walks the string block it finds. One
 * mutex guards the list, but not the entries that the results point to.
 */
#include "platform/win32/Resource.h"

#include "platform/win32/LastError.h"
#include "platform/win32/Library.h"
#include "platform/win32/WideChar.h"

#include <dlfcn.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

// Borrows the entry table, which must stay in place until the image is unregistered.
struct Directory {
    const void* imageBase;
    const ResourceEntry* entries;
    std::size_t count;
};

// Created on first use, so registration during static initialisation works in whatever order
// images start, and never destroyed, so a late unregistration still finds it. Directories() does
// the same.
std::mutex& DirectoryLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

std::vector<Directory>& Directories()
{
    static auto* directories = new std::vector<Directory>;
    return *directories;
}

// An integer request matches only entries without text. A text request is compared without regard
// to case, or read as a number when the entry has an integer id.
bool Matches(WORD id, const char16_t* text, LPCWSTR wanted)
{
    if (IS_INTRESOURCE(wanted))
        return text == nullptr && id == static_cast<WORD>(reinterpret_cast<ULONG_PTR>(wanted));
    if (text == nullptr) {
        // "#123" names the integer 123, as on Windows.
        if (wanted[0] != u'#')
            return false;
        const char16_t* end = nullptr;
        long long number = wcstoll16(wanted + 1, &end, 10);
        // Rejects a bare "#" and trailing characters, as in "#12a".
        return end != wanted + 1 && *end == 0 && number == id;
    }
    return wcsicmp16(text, wanted) == 0;
}

// Takes the type before the name, unlike FindResourceW. A null module means the one
// GetModuleHandleW(nullptr) answers.
const ResourceEntry* Find(HMODULE module, LPCWSTR type, LPCWSTR name, bool anyLanguage, LANGID language)
{
    const void* base = ModuleImageBase(module == nullptr ? GetModuleHandleW(nullptr) : module);
    if (base == nullptr)
        return nullptr;
    std::lock_guard guard(DirectoryLock());
    const ResourceEntry* fallback = nullptr;
    for (const Directory& directory : Directories()) {
        if (directory.imageBase != base)
            continue;
        for (std::size_t i = 0; i < directory.count; ++i) {
            const ResourceEntry& entry = directory.entries[i];
            if (!Matches(entry.typeId, entry.typeName, type) || !Matches(entry.nameId, entry.nameText, name))
                continue;
            if (anyLanguage) {
                // A neutral entry ends the search at once, even after another language matched;
                // otherwise the first match in registration order is kept as the fallback.
                if (entry.language == LANG_NEUTRAL_DEFAULT)
                    return &entry;
                if (fallback == nullptr)
                    fallback = &entry;
            } else if (entry.language == language) {
                return &entry;
            }
        }
    }
    return fallback;
}

} // namespace

// dladdr turns any address within the image into its load base, the key that Find compares. If it
// fails, nothing is registered.
void RegisterResourceImage(const void* addressInImage, const ResourceEntry* entries, std::size_t count)
{
    Dl_info info{};
    if (dladdr(addressInImage, &info) == 0)
        return;
    std::lock_guard guard(DirectoryLock());
    Directories().push_back({info.dli_fbase, entries, count});
}

// Drops every directory registered under this base. Handles found earlier still point into the
// image's table and must not outlive it.
void UnregisterResourceImage(const void* imageBase)
{
    std::lock_guard guard(DirectoryLock());
    auto& directories = Directories();
    std::erase_if(directories, [&](const Directory& directory) { return directory.imageBase == imageBase; });
}

HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type)
{
    const ResourceEntry* entry = Find(module, type, name, true, 0);
    if (entry == nullptr)
        SetLastError(1814); // ERROR_RESOURCE_NAME_NOT_FOUND
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language)
{
    const ResourceEntry* entry = Find(module, type, name, false, language);
    if (entry == nullptr)
        SetLastError(1815); // ERROR_RESOURCE_LANG_NOT_FOUND
    return reinterpret_cast<HRSRC>(const_cast<ResourceEntry*>(entry));
}

HGLOBAL LoadResource(HMODULE /*module*/, HRSRC resource)
{
    if (resource == nullptr)
        return nullptr;
    return const_cast<void*>(reinterpret_cast<const ResourceEntry*>(resource)->data);
}

LPVOID LockResource(HGLOBAL loaded) { return loaded; }

DWORD SizeofResource(HMODULE /*module*/, HRSRC resource)
{
    return resource ? reinterpret_cast<const ResourceEntry*>(resource)->size : 0;
}

int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size)
{
    if (buffer == nullptr || size < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Strings are stored in blocks of 16, numbered from 1: id 100 lies in block 7 (100 / 16 + 1)
    // at index 4.
    HRSRC block = FindResourceW(instance, MAKEINTRESOURCEW(static_cast<WORD>((id >> 4) + 1)), RT_STRING);
    if (block == nullptr)
        return 0;
    const auto* units = static_cast<const char16_t*>(LockResource(LoadResource(instance, block)));
    DWORD total = SizeofResource(instance, block) / 2;
    DWORD position = 0;
    // Each string is a length unit followed by that many units without a terminator, so skipping
    // one moves by 1 plus its length.
    for (UINT skip = id & 15; skip > 0 && position < total; --skip)
        position += 1 + units[position];
    // A zero length marks an id without a string; the last test keeps a length from reaching past
    // the block.
    if (position >= total || units[position] == 0 || position + 1 + units[position] > total)
        return 0;
    int length = units[position];
    const char16_t* text = units + position + 1;
    if (size == 0) {
        *reinterpret_cast<const char16_t**>(buffer) = text;
        return length;
    }
    // One unit is kept for the terminator: 10 units into a buffer of 5 copies 4, and a size of 1
    // stores only the terminator.
    int copied = length < size ? length : size - 1;
    std::memcpy(buffer, text, static_cast<std::size_t>(copied) * 2);
    buffer[copied] = 0;
    return copied;
}
