// Loading shared libraries as Windows loads DLLs: LoadLibraryW opens the library and, on its
// first load, calls the library's exported DllMain with DLL_PROCESS_ATTACH; FreeLibrary of the
// last reference calls DllMain with DLL_PROCESS_DETACH and then closes the library.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD DLL_PROCESS_DETACH = 0;
inline constexpr DWORD DLL_PROCESS_ATTACH = 1;
inline constexpr DWORD DLL_THREAD_ATTACH = 2;
inline constexpr DWORD DLL_THREAD_DETACH = 3;

// The entry that a loadable module exports as extern "C" DllMain.
using DllMainFunction = BOOL (*)(HINSTANCE instance, DWORD reason, LPVOID reserved);

// A name without a folder is looked for in the executable's folder first, then where the
// system loader looks. Backslashes count as folder separators.
HMODULE LoadLibraryW(LPCWSTR fileName);
FARPROC GetProcAddress(HMODULE module, LPCSTR procName);
BOOL FreeLibrary(HMODULE module);
BOOL DisableThreadLibraryCalls(HMODULE module);

// The executable's module for null, else a module loaded under that file name (no reference added).
HMODULE GetModuleHandleW(LPCWSTR moduleName);

// The full path of a loaded module, or of the executable for null. A short buffer receives
// size - 1 units and a NUL, and the answer is `size` with ERROR_INSUFFICIENT_BUFFER.
DWORD GetModuleFileNameW(HMODULE module, LPWSTR fileName, DWORD size);

inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT = 0x2;
inline constexpr DWORD GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS = 0x4;
// With FROM_ADDRESS, `moduleName` is an address inside the module wanted: the executable's or a
// loaded library's. No reference is added (as with UNCHANGED_REFCOUNT).
BOOL GetModuleHandleExW(DWORD flags, LPCWSTR moduleName, HMODULE* module);

// The image base of the module, as the loader mapped it.
const void* ModuleImageBase(HMODULE module);

// Typed lookup of an export.
template <typename Function>
Function GetProcAddressAs(HMODULE module, LPCSTR procName)
{
    return reinterpret_cast<Function>(GetProcAddress(module, procName));
}

namespace PlatformLibraries {

// Makes LoadLibraryW fail for a file name (compared without its folder and without case) as if
// the library were not installed, so that the paths for a system without it can run; false
// makes it loadable again. Libraries already loaded stay. The environment variable
// RECURRA_MISSING_LIBRARIES, a list of file names separated by ';' or ',', marks names
// unavailable from the process's first load on (for example "uxtheme.dll;shcore.dll").
void SetUnavailable(LPCWSTR fileName, bool unavailable = true);
bool IsUnavailable(LPCWSTR fileName);

} // namespace PlatformLibraries
