#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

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

} // namespace
