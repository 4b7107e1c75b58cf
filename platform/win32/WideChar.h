// Helpers for UTF-16 text in place of the C library's wide-character functions, whose
// wchar_t is 32 bits here.
#pragma once

#include "platform/win32/WinTypes.h"

#include <string>
#include <string_view>

std::size_t wcslen16(const char16_t* text);
int wcscmp16(const char16_t* a, const char16_t* b);
int wcsncmp16(const char16_t* a, const char16_t* b, std::size_t count);
// Case-insensitive over ASCII and Latin-1 letters, as the module's comparisons need.
int wcsicmp16(const char16_t* a, const char16_t* b);
int wcsnicmp16(const char16_t* a, const char16_t* b, std::size_t count);
const char16_t* wcschr16(const char16_t* text, char16_t unit);
const char16_t* wcsrchr16(const char16_t* text, char16_t unit);
const char16_t* wcsstr16(const char16_t* text, const char16_t* part);
// Copies at most count - 1 units and always terminates (count > 0).
char16_t* wcsncpy16(char16_t* target, const char16_t* source, std::size_t count);
char16_t towlower16(char16_t unit);
char16_t towupper16(char16_t unit);
bool iswspace16(char16_t unit);
bool iswdigit16(char16_t unit);
long long wcstoll16(const char16_t* text, const char16_t** end, int base);
double wcstod16(const char16_t* text, const char16_t** end);

int lstrlenW(LPCWSTR text);
int lstrcmpW(LPCWSTR a, LPCWSTR b);
int lstrcmpiW(LPCWSTR a, LPCWSTR b);

// UTF-16 <-> UTF-8 for the platform's own use (native paths, logs, test output). What has
// no conversion becomes U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
std::u16string Utf8ToUtf16(std::string_view text);

// The strict forms, for text that must come back as it was saved: false, with `out`
// unspecified, for a surrogate without its pair, or for bytes that are not UTF-8 (cut short,
// overlong, an encoded surrogate, beyond U+10FFFF).
bool Utf16ToUtf8Strict(std::u16string_view text, std::string& out);
bool Utf8ToUtf16Strict(std::string_view text, std::u16string& out);
// Whether every surrogate in `text` stands in a pair, high then low.
bool IsValidUtf16(std::u16string_view text);
