#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <sys/mman.h>
#include <unistd.h>

namespace {

TEST(WideChar, ComparisonsOrderLikeTheirCounterparts)
{
    EXPECT_EQ(wcslen16(u"abc"), 3u);
    EXPECT_LT(wcscmp16(u"abc", u"abd"), 0);
    EXPECT_GT(wcscmp16(u"abc", u"ab"), 0);
    EXPECT_EQ(wcsncmp16(u"abcx", u"abcy", 3), 0);
    EXPECT_EQ(wcsicmp16(u"Daten\u00C9", u"DATEN\u00E9"), 0);
    EXPECT_LT(wcsicmp16(u"a", u"B"), 0);
    EXPECT_EQ(lstrcmpiW(u"C:\\Data\\File.VYRKYM", u"c:\\data\\file.vyrkym"), 0);
    EXPECT_EQ(lstrcmpW(nullptr, u""), 0);
}

// Lengths are measured a block at a time: every start within a block, with terminators before
// the start that must not count, and texts that end where their page ends, past which a read
// would fault.
TEST(WideChar, LengthAtEveryStartAndAtTheEndOfAPage)
{
    alignas(16) char16_t buffer[64];
    for (std::size_t start = 0; start < 8; ++start) {
        for (std::size_t length = 0; length < 40; ++length) {
            std::fill(std::begin(buffer), std::end(buffer), u'x');
            std::fill(buffer, buffer + start, u'\0');
            buffer[start + length] = u'\0';
            EXPECT_EQ(wcslen16(buffer + start), length) << "start " << start;
        }
    }

    const auto pageSize = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    void* pages = mmap(nullptr, 2 * pageSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(pages, MAP_FAILED);
    ASSERT_EQ(mprotect(static_cast<char*>(pages) + pageSize, pageSize, PROT_NONE), 0);
    auto* pageEnd = reinterpret_cast<char16_t*>(static_cast<char*>(pages) + pageSize);
    std::fill(reinterpret_cast<char16_t*>(pages), pageEnd, u'x');
    pageEnd[-1] = u'\0';
    for (std::size_t length : {0u, 1u, 7u, 8u, 9u, 100u})
        EXPECT_EQ(wcslen16(pageEnd - 1 - length), length);
    munmap(pages, 2 * pageSize);
}

TEST(WideChar, SearchesFindFirstAndLast)
{
    const char16_t* text = u"a\\b\\c";
    EXPECT_EQ(wcschr16(text, u'\\'), text + 1);
    EXPECT_EQ(wcsrchr16(text, u'\\'), text + 3);
    EXPECT_EQ(wcschr16(text, u'z'), nullptr);
    EXPECT_EQ(wcschr16(text, u'\0'), text + 5);
    EXPECT_EQ(wcsstr16(text, u"b\\c"), text + 2);
    EXPECT_EQ(wcsstr16(text, u"bc"), nullptr);
}

TEST(WideChar, CopyAlwaysTerminates)
{
    char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
    wcsncpy16(buffer, u"abcdef", 4);
    EXPECT_EQ(std::u16string(buffer), u"abc");
}

TEST(WideChar, NumberParsersReportWhereTheyStopped)
{
    const char16_t* end = nullptr;
    const char16_t* text = u"  -42x";
    EXPECT_EQ(wcstoll16(text, &end, 10), -42);
    EXPECT_EQ(end, text + 5);
    const char16_t* real = u"2.5e3 s";
    EXPECT_DOUBLE_EQ(wcstod16(real, &end), 2500.0);
    EXPECT_EQ(end, real + 5);
    const char16_t* none = u"abc";
    EXPECT_EQ(wcstoll16(none, &end, 10), 0);
    EXPECT_EQ(end, none);
}

TEST(WideChar, Utf8HelpersRoundTrip)
{
    EXPECT_EQ(Utf16ToUtf8(u"V\u00E9 \U0001F600"), "V\xC3\xA9 \xF0\x9F\x98\x80");
    EXPECT_EQ(Utf8ToUtf16("V\xC3\xA9"), u"V\u00E9");
    EXPECT_EQ(Utf16ToUtf8(u""), "");
}

// Stored text must come back unchanged, so the strict forms refuse what the lenient ones
// would replace by U+FFFD.
TEST(WideChar, StrictUtf8HelpersRefuseWhatTheyCannotGiveBackUnchanged)
{
    const std::u16string kept = std::u16string(u"a\0b \u00E9\uFFFF\U0001F600\U0010FFFF", 10);
    std::string bytes;
    ASSERT_TRUE(Utf16ToUtf8Strict(kept, bytes));
    EXPECT_EQ(bytes, Utf16ToUtf8(kept));
    std::u16string back = u"stale";
    ASSERT_TRUE(Utf8ToUtf16Strict(bytes, back));
    EXPECT_EQ(back, kept);
    ASSERT_TRUE(Utf8ToUtf16Strict("", back));
    EXPECT_EQ(back, u"");

    const std::u16string brokenUnits[] = {
        {u'a', char16_t(0xD800)},                               // high surrogate at the end
        {char16_t(0xD800), u'b'},                               // high surrogate before a plain unit
        {char16_t(0xDC00), char16_t(0xD800)},                   // pair in the wrong order
        {char16_t(0xDFFF)},                                     // low surrogate alone
        {char16_t(0xD83D), char16_t(0xD83D), char16_t(0xDE00)}, // two highs, one low
    };
    for (const std::u16string& units : brokenUnits) {
        EXPECT_FALSE(IsValidUtf16(units));
        EXPECT_FALSE(Utf16ToUtf8Strict(units, bytes));
        EXPECT_NE(Utf16ToUtf8(units).find("\xEF\xBF\xBD"), std::string::npos) << "the lenient form replaces";
    }
    EXPECT_TRUE(IsValidUtf16(kept));

    const std::string brokenBytes[] = {
        "a\xFF",                // byte that starts nothing
        "\x80",                 // continuation byte without its lead
        "a\xC3",                // cut short at the end
        "\xE2\x82z",            // cut short by a plain byte
        "\xC0\x80",             // overlong NUL
        "\xE0\x80\xAF",         // overlong slash
        "\xED\xA0\x80",         // encoded surrogate
        "\xF4\x90\x80\x80",     // beyond U+10FFFF
        "\xF8\x88\x80\x80\x80", // five-byte form
    };
    for (const std::string& text : brokenBytes) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(Utf8ToUtf16Strict(text, back));
        EXPECT_NE(Utf8ToUtf16(text).find(u'\uFFFD'), std::u16string::npos) << "the lenient form replaces";
    }
}

} // namespace
