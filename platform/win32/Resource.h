// Resources of a module: the data that a build step compiles from resources/ (string tables,
// dialog templates, bitmaps, the version block) and links into the module's image. Each
// image registers its resource directory during static initialisation; FindResource looks in
// the directory of the image that a module handle names, by type, name and language.
#pragma once

#include "platform/win32/WinTypes.h"

// Integer resource names and types travel in the pointer, as on Windows.
inline LPCWSTR MAKEINTRESOURCEW(WORD id) { return reinterpret_cast<LPCWSTR>(static_cast<ULONG_PTR>(id)); }
inline bool IS_INTRESOURCE(LPCWSTR name) { return (reinterpret_cast<ULONG_PTR>(name) >> 16) == 0; }

inline const LPCWSTR RT_BITMAP = MAKEINTRESOURCEW(2);
inline const LPCWSTR RT_ICON = MAKEINTRESOURCEW(3);
inline const LPCWSTR RT_DIALOG = MAKEINTRESOURCEW(5);
inline const LPCWSTR RT_STRING = MAKEINTRESOURCEW(6);
inline const LPCWSTR RT_RCDATA = MAKEINTRESOURCEW(10);
inline const LPCWSTR RT_GROUP_ICON = MAKEINTRESOURCEW(14);
inline const LPCWSTR RT_VERSION = MAKEINTRESOURCEW(16);

inline constexpr LANGID LANG_NEUTRAL_DEFAULT = 0;
inline constexpr LANGID MAKELANGID(WORD primary, WORD sub) { return static_cast<LANGID>((sub << 10) | primary); }

// One resource as the resource compiler emits it. A type or name given as text has its id 0.
struct ResourceEntry {
    WORD typeId;
    const char16_t* typeName;
    WORD nameId;
    const char16_t* nameText;
    LANGID language;
    const void* data;
    DWORD size;
};

// Registers the resources of the image that contains `addressInImage`. An image may register
// several directories (the module's and a linked-in table); lookups search them in order.
void RegisterResourceImage(const void* addressInImage, const ResourceEntry* entries, std::size_t count);
// Forgets the directories of an image that is being unloaded.
void UnregisterResourceImage(const void* imageBase);

// The language-neutral resource, else one in any language.
HRSRC FindResourceW(HMODULE module, LPCWSTR name, LPCWSTR type);
// Exactly that language.
HRSRC FindResourceExW(HMODULE module, LPCWSTR type, LPCWSTR name, WORD language);
HGLOBAL LoadResource(HMODULE module, HRSRC resource);
LPVOID LockResource(HGLOBAL loaded);
DWORD SizeofResource(HMODULE module, HRSRC resource);
// Copies string `id` of the module's string table, truncated to size - 1 units; with size 0
// stores a read-only pointer to the entry in *buffer and answers its length.
int LoadStringW(HINSTANCE instance, UINT id, LPWSTR buffer, int size);
