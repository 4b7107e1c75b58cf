/*
 * Walks zero-terminated 16-bit text unit by unit to measure, compare, search, copy and parse it,
 * and converts it to and from UTF-8. Case-blind comparisons fold each unit through towlower16,
 * both number parsers hand the ASCII prefix from NumberPrefix to the C library, and the lstr
 * functions accept null where the plain ones read straight through the pointer. Of the strict
 * conversions, one checks the surrogates and then calls the lenient form, while the other has the
 * code-page call itself reject bad bytes. No state is kept between calls.
 */
#include "platform/win32/WideChar.h"

#include "platform/win32/CodePage.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// Eight units a round, each round one aligned 16-byte read: such a read never reaches into a
// page the text does not reach, so the units it reads past the terminator are harmless, and
// the address sanitizer is told not to count them. Window texts set every second are a few
// dozen units long.
__attribute__((no_sanitize("address"))) std::size_t wcslen16(const char16_t* text)
{
    const auto address = reinterpret_cast<std::uintptr_t>(text);
    if (address % alignof(char16_t) != 0)
        return std::char_traits<char16_t>::length(text); // units astride the blocks' lanes
    constexpr std::uintptr_t kBlock = sizeof(__m128i);
    // Rounds down to the 16-byte block holding the first unit: text at 0x1006 starts with the
    // block at 0x1000.
    const auto* block = reinterpret_cast<const __m128i*>(address & ~(kBlock - 1));
    const __m128i zero = _mm_setzero_si128();
    // One bit a byte; the bytes before the text are not looked at.
    auto zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
    // Clears the bits of bytes before the text, or a zero lying there would end it early; for
    // 0x1006 the low six bits go.
    zeros &= ~0u << (address & (kBlock - 1));
    while (zeros == 0) {
        ++block;
        zeros = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_load_si128(block), zero)));
    }
    // The lowest set bit is the byte offset of the terminator in its block. With text at 0x1006
    // and bit 10 set, the terminator is at 0x100A and the length is 4 / 2 = 2.
    const std::uintptr_t terminator = reinterpret_cast<std::uintptr_t>(block) + std::countr_zero(zeros);
    return static_cast<std::size_t>((terminator - address) / sizeof(char16_t));
}
#else
std::size_t wcslen16(const char16_t* text)
{
    return std::char_traits<char16_t>::length(text);
}
#endif

int wcscmp16(const char16_t* a, const char16_t* b)
{
    while (*a != 0 && *a == *b) {
        ++a;
        ++b;
    }
    // Both units widen to int first, so the difference cannot wrap. The order is by code unit,
    // which puts surrogates below U+E000 to U+FFFF.
    return static_cast<int>(*a) - static_cast<int>(*b);
}

int wcsncmp16(const char16_t* a, const char16_t* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        // Equal zeros also stop here and give 0, so nothing is read past a shared terminator.
        if (a[i] != b[i] || a[i] == 0)
            return static_cast<int>(a[i]) - static_cast<int>(b[i]);
    }
    return 0;
}

char16_t towlower16(char16_t unit)
{
    // In Latin-1 a capital and its small letter lie 32 apart, 0xC0 and 0xE0 for one; 0xD7 is the
    // multiplication sign and has no case.
    if ((unit >= u'A' && unit <= u'Z') || (unit >= 0xC0 && unit <= 0xDE && unit != 0xD7))
        return static_cast<char16_t>(unit + 32);
    return unit;
}

char16_t towupper16(char16_t unit)
{
    // 0xF7 is the division sign. 0xDF and 0xFF stay as they are, since their capitals are not
    // single Latin-1 units.
    if ((unit >= u'a' && unit <= u'z') || (unit >= 0xE0 && unit <= 0xFE && unit != 0xF7))
        return static_cast<char16_t>(unit - 32);
    return unit;
}

int wcsnicmp16(const char16_t* a, const char16_t* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        char16_t x = towlower16(a[i]);
        char16_t y = towlower16(b[i]);
        if (x != y || x == 0)
            return static_cast<int>(x) - static_cast<int>(y);
    }
    return 0;
}

int wcsicmp16(const char16_t* a, const char16_t* b)
{
    // With the largest count only a difference or the terminator ends the comparison.
    return wcsnicmp16(a, b, std::numeric_limits<std::size_t>::max());
}

const char16_t* wcschr16(const char16_t* text, char16_t unit)
{
    for (;; ++text) {
        // Tested before the end check, so a search for 0 finds the terminator instead of answering
        // null.
        if (*text == unit)
            return text;
        if (*text == 0)
            return nullptr;
    }
}

const char16_t* wcsrchr16(const char16_t* text, char16_t unit)
{
    const char16_t* found = nullptr;
    for (;; ++text) {
        if (*text == unit)
            found = text;
        if (*text == 0)
            return found;
    }
}

const char16_t* wcsstr16(const char16_t* text, const char16_t* part)
{
    std::size_t partLength = wcslen16(part);
    if (partLength == 0)
        return text;
    for (; *text != 0; ++text) {
        // Near the end of the text the comparison stops at the terminator, which differs from the
        // part's unit there, so it never reads beyond it.
        if (wcsncmp16(text, part, partLength) == 0)
            return text;
    }
    return nullptr;
}

char16_t* wcsncpy16(char16_t* target, const char16_t* source, std::size_t count)
{
    if (count == 0)
        return target;
    std::size_t i = 0;
    for (; i + 1 < count && source[i] != 0; ++i)
        target[i] = source[i];
    target[i] = 0;
    return target;
}

bool iswspace16(char16_t unit)
{
    return unit == u' ' || (unit >= 0x09 && unit <= 0x0D) || unit == 0xA0 || unit == 0x2028 || unit == 0x2029 ||
           unit == 0x3000 || (unit >= 0x2000 && unit <= 0x200A);
}

bool iswdigit16(char16_t unit) { return unit >= u'0' && unit <= u'9'; }

namespace {
// The ASCII prefix of `text` that a number can be made of, for the C library's parsers.
std::string NumberPrefix(const char16_t* text, std::size_t& skipped)
{
    skipped = 0;
    while (iswspace16(text[skipped]))
        ++skipped;
    std::string ascii;
    // One char for each unit keeps offsets in the copy equal to offsets in the text. The copy ends
    // at the first non-ASCII unit or after 400 units, so a longer number is cut there.
    for (std::size_t i = skipped; text[i] != 0 && text[i] < 0x80 && ascii.size() < 400; ++i)
        ascii.push_back(static_cast<char>(text[i]));
    return ascii;
}
} // namespace

long long wcstoll16(const char16_t* text, const char16_t** end, int base)
{
    std::size_t skipped = 0;
    std::string ascii = NumberPrefix(text, skipped);
    char* stop = nullptr;
    // A number out of range comes back as the nearest long long limit, as strtoll defines it.
    long long value = std::strtoll(ascii.c_str(), &stop, base);
    // Maps the stop back onto the UTF-16 text: for two spaces and "42x", skipped is 2 and two
    // digits are used, so the end is text + 4. Without a number the end is the start of the text,
    // before its spaces.
    if (end)
        *end = stop == ascii.c_str() ? text : text + skipped + (stop - ascii.c_str());
    return value;
}

double wcstod16(const char16_t* text, const char16_t** end)
{
    std::size_t skipped = 0;
    std::string ascii = NumberPrefix(text, skipped);
    char* stop = nullptr;
    // strtod takes the decimal point from the current C locale.
    double value = std::strtod(ascii.c_str(), &stop);
    if (end)
        *end = stop == ascii.c_str() ? text : text + skipped + (stop - ascii.c_str());
    return value;
}

int lstrlenW(LPCWSTR text) { return text ? static_cast<int>(wcslen16(text)) : 0; }

int lstrcmpW(LPCWSTR a, LPCWSTR b)
{
    int order = wcscmp16(a ? a : u"", b ? b : u"");
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

int lstrcmpiW(LPCWSTR a, LPCWSTR b)
{
    int order = wcsicmp16(a ? a : u"", b ? b : u"");
    return order < 0 ? -1 : order > 0 ? 1 : 0;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    if (text.empty())
        return {};
    // The first call only measures and the second fills a buffer of exactly that size. The
    // explicit length means no terminator is counted or needed.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
    return out;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    if (text.empty())
        return {};
    int size = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(size), u'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size);
    return out;
}

bool IsValidUtf16(std::u16string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            // A high surrogate needs a low one right after it: D83D DE00 passes, while D83D at the
            // end or before a letter fails. The extra step below skips the low half, which would
            // otherwise be refused as unpaired.
            if (i + 1 >= text.size() || text[i + 1] < 0xDC00 || text[i + 1] > 0xDFFF)
                return false;
            ++i;
        } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
            return false;
        }
    }
    return true;
}

bool Utf16ToUtf8Strict(std::u16string_view text, std::string& out)
{
    // The lenient form differs only where a surrogate has no pair.
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) || !IsValidUtf16(text))
        return false;
    out = Utf16ToUtf8(text);
    return true;
}

bool Utf8ToUtf16Strict(std::string_view text, std::u16string& out)
{
    out.clear();
    // Empty text is valid, and has to leave here because a size of 0 below means failure.
    if (text.empty())
        return true;
    if (text.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()))
        return false;
    const int length = static_cast<int>(text.size());
    const int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    if (size <= 0)
        return false;
    out.resize(static_cast<std::size_t>(size));
    return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), size) == size;
}
