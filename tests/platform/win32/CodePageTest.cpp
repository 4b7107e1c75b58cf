/*
 * Checks the conversions between byte strings and UTF-16 made by MultiByteToWideChar and
 * WideCharToMultiByte, for the ANSI code pages and for UTF-8. ToWide and ToBytes make the usual
 * pair of calls, one to measure and one to fill, and most tests compare whole strings through
 * them. Where the return value or the last error matters, the tests call the functions directly.
 * They set the last error to 0 before a call that should fail, so that an old code cannot pass for
 * a new one.
 */
#include "platform/win32/CodePage.h"
#include "platform/win32/LastError.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A failed conversion comes back as an empty string, so it shows only as a mismatch in the
// comparison.
std::u16string ToWide(UINT codePage, const std::string& bytes, DWORD flags = 0)
{
    int size = MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), nullptr, 0);
    std::u16string out(static_cast<std::size_t>(size), u'\0');
    if (size > 0)
        MultiByteToWideChar(codePage, flags, bytes.data(), static_cast<int>(bytes.size()), out.data(), size);
    return out;
}

std::string ToBytes(UINT codePage, const std::u16string& units, BOOL* usedDefault = nullptr)
{
    int size = WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), nullptr, 0, nullptr,
                                   usedDefault);
    std::string out(static_cast<std::size_t>(size), '\0');
    if (size > 0)
        WideCharToMultiByte(codePage, 0, units.data(), static_cast<int>(units.size()), out.data(), size, nullptr,
                            usedDefault);
    return out;
}

TEST(CodePage, AnsiIsWindows1252ForEveryAnsiCodePage)
{
    // 0x81 has no character in Windows-1252; it must become the control U+0081 and come back as
    // the same byte.
    const std::string bytes = "A\x80\x81\x9F\xE9\xFF";
    const std::u16string units = {u'A', 0x20AC, 0x0081, 0x0178, 0x00E9, 0x00FF};
    for (UINT codePage : {CP_ACP, CP_THREAD_ACP}) {
        EXPECT_EQ(ToWide(codePage, bytes), units);
        EXPECT_EQ(ToBytes(codePage, units), bytes);
    }
    EXPECT_EQ(GetACP(), 1252u);
}

TEST(CodePage, AnsiMarksUnits_ItCannotHold)
{
    BOOL usedDefault = FALSE;
    EXPECT_EQ(ToBytes(CP_ACP, u"a\u4E2Db", &usedDefault), "a?b");
    EXPECT_TRUE(usedDefault);
    // usedDefault is still TRUE from the call before, so this also shows that a lossless
    // conversion sets it to FALSE.
    EXPECT_EQ(ToBytes(CP_ACP, u"plain", &usedDefault), "plain");
    EXPECT_FALSE(usedDefault);
}

TEST(CodePage, Utf8RoundTripsEveryPlane)
{
    // The last character takes two UTF-16 units and four UTF-8 bytes, which makes 5 units against
    // 1 + 2 + 3 + 4 = 10 bytes.
    const std::u16string units = u"a\u00E9\u20AC\U0001F600";
    const std::string bytes = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";
    EXPECT_EQ(ToBytes(CP_UTF8, units), bytes);
    EXPECT_EQ(ToWide(CP_UTF8, bytes), units);
}

TEST(CodePage, MalformedUtf8IsReplacedOrRefused)
{
    // Some literals are split before the b because a hex escape would otherwise take it in as
    // another digit.
    struct Case {
        std::string bytes;
        std::u16string lenient;
    } cases[] = {
        {"a\xFF" "b", u"a\uFFFDb"},        // byte that starts nothing
        {"a\xC3", u"a\uFFFD"},             // sequence cut short at the end
        {"\xE2\x82" "b", u"\uFFFDb"},      // sequence cut short by a plain byte
        {"\xC0\x80", u"\uFFFD"},           // overlong form of NUL
        {"\xED\xA0\x80", u"\uFFFD"},       // encoded surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ToWide(CP_UTF8, c.bytes), c.lenient);
        SetLastError(0);
        EXPECT_EQ(MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, c.bytes.data(), static_cast<int>(c.bytes.size()),
                                      nullptr, 0),
                  0);
        EXPECT_EQ(GetLastError(), ERROR_NO_UNICODE_TRANSLATION);
    }
}

TEST(CodePage, LengthMinusOneConvertsTheTerminator)
{
    char16_t buffer[8];
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 8), 4);
    EXPECT_EQ(std::u16string(buffer), u"abc");
    char bytes[8];
    EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"ab", -1, bytes, 8, nullptr, nullptr), 3);
    EXPECT_STREQ(bytes, "ab");
}

TEST(CodePage, ShortBufferAndBadArgumentsFailWithTheirError)
{
    char16_t buffer[2];
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", -1, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    SetLastError(0);
    EXPECT_EQ(MultiByteToWideChar(CP_ACP, 0, "abc", 0, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
    SetLastError(0);
    // The buffer is too short here as well, so the expected error also shows that the code page is
    // refused before the size counts.
    EXPECT_EQ(MultiByteToWideChar(437, 0, "abc", -1, buffer, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INVALID_PARAMETER);
}

} // namespace
