// The system's message texts for error codes. Each text ends in "\r\n", as Windows' do.
#pragma once

#include "platform/win32/WinTypes.h"

inline constexpr DWORD FORMAT_MESSAGE_ALLOCATE_BUFFER = 0x00000100;
inline constexpr DWORD FORMAT_MESSAGE_IGNORE_INSERTS = 0x00000200;
inline constexpr DWORD FORMAT_MESSAGE_FROM_STRING = 0x00000400;
inline constexpr DWORD FORMAT_MESSAGE_FROM_HMODULE = 0x00000800;
inline constexpr DWORD FORMAT_MESSAGE_FROM_SYSTEM = 0x00001000;
inline constexpr DWORD FORMAT_MESSAGE_MAX_WIDTH_MASK = 0x000000FF;

// Only FORMAT_MESSAGE_FROM_SYSTEM is served. With ALLOCATE_BUFFER, `buffer` is really an
// LPWSTR* that receives a LocalAlloc block. Answers the units written without the NUL, or 0
// with ERROR_MR_MID_NOT_FOUND (317) when the system has no text for the code.
DWORD FormatMessageW(DWORD flags, LPCVOID source, DWORD messageId, DWORD languageId, LPWSTR buffer, DWORD size,
                     void* arguments);

inline constexpr DWORD ERROR_MR_MID_NOT_FOUND = 317;
