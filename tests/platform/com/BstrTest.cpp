/*
 * Checks BSTR allocation through its length, its terminator and the count of live strings, which
 * tells whether each text was given back.
 */
#include "platform/com/Bstr.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Bstr, HoldsLengthPrefixedTerminatedText)
{
    long live = SysLiveStringCount();
    BSTR text = SysAllocString(u"abc");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(SysStringByteLen(text), 6u);
    EXPECT_EQ(text[3], u'\0');
    EXPECT_EQ(SysLiveStringCount(), live + 1);
    SysFreeString(text);
    EXPECT_EQ(SysLiveStringCount(), live);
}

TEST(Bstr, LengthCountsEmbeddedNulsAndZeroFillsWithoutText)
{
    const char16_t units[] = {u'a', u'\0', u'b'};
    BSTR text = SysAllocStringLen(units, 3);
    EXPECT_EQ(SysStringLen(text), 3u);
    EXPECT_EQ(std::u16string(text, 3), std::u16string(units, 3));
    // With no source the four units come zero-filled, and comparing five also covers the
    // terminator behind them.
    BSTR blank = SysAllocStringLen(nullptr, 4);
    EXPECT_EQ(SysStringLen(blank), 4u);
    EXPECT_EQ(std::u16string(blank, 5), std::u16string(5, u'\0'));
    SysFreeString(text);
    SysFreeString(blank);
}

TEST(Bstr, NullIsTheEmptyText)
{
    long live = SysLiveStringCount();
    EXPECT_EQ(SysAllocString(nullptr), nullptr);
    EXPECT_EQ(SysStringLen(nullptr), 0u);
    SysFreeString(nullptr);
    BSTR target = SysAllocString(u"old");
    // The old text is freed and target is repointed, so one SysFreeString at the end brings the
    // live count back.
    EXPECT_TRUE(SysReAllocString(&target, u"new text"));
    EXPECT_EQ(std::u16string(target), u"new text");
    SysFreeString(target);
    EXPECT_EQ(SysLiveStringCount(), live);
}

} // namespace
