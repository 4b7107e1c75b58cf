/*
 * Converts text between 8-bit bytes and UTF-16 units, through Windows-1252 or UTF-8. Both public
 * conversions take the same path: reject bad arguments, work out the source count, convert
 * everything into a local string, then hand that string to Deliver, which alone decides between
 * answering the size and copying. The caller's text buffer is therefore untouched until the whole
 * conversion has succeeded. The helpers keep no state between calls; failures are told through a
 * result of 0 and the last error.
 */
#include "platform/win32/CodePage.h"

#include "platform/win32/LastError.h"

#include <cstring>
#include <string>

namespace {

// Windows-1252 units 0x80-0x9F. The five unassigned units map to the C1 controls of the same
// value, as Windows maps them.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The OEM code page counts as Windows-1252 too, so all four identifiers share one table.
bool IsAnsi(UINT codePage) { return codePage == CP_ACP || codePage == CP_THREAD_ACP || codePage == CP_OEMCP || codePage == CP_WINDOWS_1252; }

char16_t AnsiToUnit(unsigned char byte)
{
    // Only this range needs the table: byte 0x80 becomes 0x20AC, while 0xE9 is outside it and
    // stays 0x00E9.
    if (byte >= 0x80 && byte < 0xA0)
        return kHighControls[byte - 0x80];
    return byte;
}

// The Windows-1252 byte of a unit, or -1 when it has none.
int UnitToAnsi(char16_t unit)
{
    if (unit < 0x80 || (unit >= 0xA0 && unit <= 0xFF))
        return unit;
    // Units 0x80-0x9F also come here, since their bytes may mean something else: 0x81 is found at
    // index 1 and keeps its value, but 0x80 is not in the table and yields -1.
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == unit)
            return 0x80 + i;
    }
    return -1;
}

constexpr char16_t kReplacement = 0xFFFD;

// Decodes UTF-8; answers false on a malformed sequence when `strict`, else substitutes U+FFFD.
bool DecodeUtf8(const unsigned char* bytes, std::size_t count, bool strict, std::u16string& out)
{
    std::size_t i = 0;
    while (i < count) {
        unsigned char lead = bytes[i];
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        int extra = 0;
        char32_t point = 0;
        // The smallest code point that needs a sequence of this length; anything below it is an
        // overlong form and is refused later.
        char32_t minimum = 0;
        if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            point = lead & 0x1F;
            minimum = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            point = lead & 0x0F;
            minimum = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            point = lead & 0x07;
            minimum = 0x10000;
        } else {
            // Reached by a stray continuation byte (0x80-0xBF) or by 0xF8-0xFF, which can start no
            // sequence; just this one byte is skipped.
            if (strict)
                return false;
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        std::size_t j = 1;
        for (; j <= static_cast<std::size_t>(extra); ++j) {
            // The bounds test must come first, so that a sequence cut off at the end of the input
            // is not read past it. On a break, j is the number of bytes that did belong together:
            // E2 82 at the end leaves j at 2.
            if (i + j >= count || (bytes[i + j] & 0xC0) != 0x80)
                break;
            point = (point << 6) | (bytes[i + j] & 0x3F);
        }
        bool complete = j == static_cast<std::size_t>(extra) + 1;
        // The bit patterns alone let through overlong forms, surrogates and values beyond Unicode.
        // C0 80, for instance, gives point 0, below the minimum 0x80, and so becomes a single
        // U+FFFD for both bytes.
        if (!complete || point < minimum || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF)) {
            if (strict)
                return false;
            out.push_back(kReplacement);
            i += j; // the lead and the continuation bytes that belonged to it
            continue;
        }
        // Splits the code point into a surrogate pair: 0x1F600 leaves 0xF600, whose upper bits
        // give 0xD83D and lower ten bits 0xDE00.
        if (point >= 0x10000) {
            point -= 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (point >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (point & 0x3FF)));
        } else {
            out.push_back(static_cast<char16_t>(point));
        }
        i += j;
    }
    return true;
}

// Never fails: a surrogate without its partner is written as U+FFFD, the bytes EF BF BD. A valid
// pair takes two units and becomes four bytes; 0x20AC becomes E2 82 AC.
void EncodeUtf8(const char16_t* units, std::size_t count, std::string& out)
{
    for (std::size_t i = 0; i < count; ++i) {
        char32_t point = units[i];
        if (point >= 0xD800 && point <= 0xDBFF && i + 1 < count && units[i + 1] >= 0xDC00 && units[i + 1] <= 0xDFFF) {
            point = 0x10000 + ((point - 0xD800) << 10) + (units[i + 1] - 0xDC00);
            ++i;
        } else if (point >= 0xD800 && point <= 0xDFFF) {
            point = kReplacement;
        }
        if (point < 0x80) {
            out.push_back(static_cast<char>(point));
        } else if (point < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (point >> 6)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else if (point < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (point >> 12)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (point >> 18)));
            out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
        }
    }
}

template <typename Unit>
int Deliver(const std::basic_string<Unit>& converted, Unit* target, int targetSize)
{
    // Must precede the cast, as a larger size does not fit the int result.
    if (converted.size() > 0x7FFFFFFF) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    int needed = static_cast<int>(converted.size());
    // Tested before the target, so a size query may pass a null pointer.
    if (targetSize == 0)
        return needed;
    if (targetSize < needed || target == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(target, converted.data(), converted.size() * sizeof(Unit));
    return needed;
}

} // namespace

UINT GetACP() { return CP_WINDOWS_1252; }

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR target, int targetSize)
{
    if (source == nullptr || sourceLength == 0 || sourceLength < -1 || targetSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Counting the terminator makes the result terminated as well; with an explicit length, none
    // is added.
    std::size_t count = sourceLength == -1 ? std::strlen(source) + 1 : static_cast<std::size_t>(sourceLength);
    const auto* bytes = reinterpret_cast<const unsigned char*>(source);
    std::u16string converted;
    // Enough for either code page, because no sequence decodes to more units than it has bytes.
    converted.reserve(count);
    if (IsAnsi(codePage)) {
        for (std::size_t i = 0; i < count; ++i)
            converted.push_back(AnsiToUnit(bytes[i]));
    } else if (codePage == CP_UTF8) {
        if (!DecodeUtf8(bytes, count, (flags & MB_ERR_INVALID_CHARS) != 0, converted)) {
            SetLastError(ERROR_NO_UNICODE_TRANSLATION);
            return 0;
        }
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(converted, target, targetSize);
}

int WideCharToMultiByte(UINT codePage, DWORD /*flags*/, LPCWSTR source, int sourceLength, LPSTR target,
                        int targetSize, LPCSTR defaultChar, LPBOOL usedDefaultChar)
{
    if (source == nullptr || sourceLength == 0 || sourceLength < -1 || targetSize < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::size_t count = 0;
    if (sourceLength == -1) {
        while (source[count] != 0)
            ++count;
        ++count;
    } else {
        count = static_cast<std::size_t>(sourceLength);
    }
    std::string converted;
    converted.reserve(count);
    // Cleared up front, so the loop below only has to set it when a unit is replaced.
    if (usedDefaultChar)
        *usedDefaultChar = FALSE;
    if (IsAnsi(codePage)) {
        char fallback = defaultChar ? *defaultChar : '?';
        for (std::size_t i = 0; i < count; ++i) {
            int byte = UnitToAnsi(source[i]);
            // Each unit is looked up by itself, so a surrogate pair yields the fallback twice.
            if (byte < 0) {
                converted.push_back(fallback);
                if (usedDefaultChar)
                    *usedDefaultChar = TRUE;
            } else {
                converted.push_back(static_cast<char>(byte));
            }
        }
    } else if (codePage == CP_UTF8) {
        if (defaultChar || usedDefaultChar) {
            SetLastError(ERROR_INVALID_PARAMETER); // as on Windows: UTF-8 has no default character
            return 0;
        }
        EncodeUtf8(source, count, converted);
    } else {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return Deliver(converted, target, targetSize);
}
