// Conversions between UTF-16 and 8-bit text. The ANSI code page of this platform is fixed:
// Windows-1252 for CP_ACP and CP_THREAD_ACP alike. CP_UTF8 is UTF-8.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr UINT CP_ACP = 0;
inline constexpr UINT CP_OEMCP = 1;
inline constexpr UINT CP_THREAD_ACP = 3;
inline constexpr UINT CP_WINDOWS_1252 = 1252;
inline constexpr UINT CP_UTF8 = 65001;

inline constexpr DWORD MB_ERR_INVALID_CHARS = 0x00000008;
inline constexpr DWORD WC_NO_BEST_FIT_CHARS = 0x00000400;

UINT GetACP();

// As on Windows: a source length of -1 means NUL-terminated (the NUL is converted too); a
// destination size of 0 asks for the needed size. Answers the units written (or needed), or
// 0 with the last error set when the buffer is short or the code page is unknown.
int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR target, int targetSize);
int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR target, int targetSize,
                        LPCSTR defaultChar, LPBOOL usedDefaultChar);
