// Paths and volumes. Inside the module paths keep Windows form (drive letters, backslashes,
// case-insensitive names); this layer turns them into native paths: a drive letter maps to a
// root folder that the host or a test sets, and a path that is native already stays as it is.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>

inline constexpr DWORD MAX_PATH = 260;
inline constexpr int CSIDL_PERSONAL = 0x0005;
inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFF;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x10;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x80;

// Free space of the volume that holds `folder` (a drive such as "c:", a folder or a file).
BOOL GetDiskFreeSpaceExW(LPCWSTR folder, ULARGE_INTEGER* freeToCaller, ULARGE_INTEGER* total, ULARGE_INTEGER* free);
// Only CSIDL_PERSONAL: the user's documents folder (settable; by default $HOME/Documents).
HRESULT SHGetFolderPathW(HWND owner, int folder, HANDLE token, DWORD flags, LPWSTR path);
DWORD GetFileAttributesW(LPCWSTR path);
BOOL CreateDirectoryW(LPCWSTR path, void* security);

namespace PlatformFiles {

// Maps drive `letter` (either case) to a native root folder; an empty root removes the mapping.
void SetDriveRoot(char16_t letter, const std::string& nativeRoot);
void ClearDriveRoots();
// The native path of a path in Windows or native form. A drive path stays inside its drive's
// folder: empty, with the reason in `problem`, when its drive is not mapped or a ".." would
// climb above the drive's root. A native path is taken as it stands.
std::string NativePath(std::u16string_view path, std::string& problem);
std::string NativePath(std::u16string_view path);

// Makes GetDiskFreeSpaceExW answer this many free bytes for every volume (tests); a negative
// value restores the real answer. `fail` makes it fail instead.
void OverrideFreeSpace(LONGLONG bytes, bool fail = false);

void SetDocumentsFolder(const std::u16string& path);
// Makes SHGetFolderPathW fail (tests).
void FailDocumentsFolder(bool fail);

} // namespace PlatformFiles
