#include "base/ChannelListText.h"
#include "base/Bitset.h"
#include "base/LocaleInfo.h"
#include "platform/win32/Locale.h"
#include "platform/win32/ModalScript.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

using VYR::Bitset;
using VYR::BitsetRep;

// The channel numbers (1-based) in a set without fill.
std::vector<ULONG> Numbers(const Bitset& set)
{
    std::vector<ULONG> numbers;
    for (ULONG bit = 0; bit < set.Rep()->WordCount() * 32; ++bit) {
        if (set.Test(bit))
            numbers.push_back(bit + 1);
    }
    return numbers;
}

TEST(ParseChannelList, Texts)
{
    struct Case {
        std::u16string text;
        std::u16string separator;
        std::vector<ULONG> numbers;
        std::size_t recognised;
    };
    const Case cases[] = {
        {u"1,3-5", u",", {1, 3, 4, 5}, 5},
        {u"1, 3", u",", {1}, 1}, // no white space is skipped
        {u" 1", u",", {}, 0},
        {u"5-3", u",", {3, 5}, 3}, // a reversed range sets its ends
        {u"2-2", u",", {2}, 3},
        {u"70", u",", {70}, 2},
        {u"007", u",", {7}, 3},
        {u"1,2,x,4", u",", {1, 2}, 3},
        {u"1,,2", u",", {1}, 1},
        {u"1-", u",", {1}, 1},
        {u"1-a", u",", {1}, 1},
        {u"1-3-5", u",", {1, 2, 3}, 3},
        {u"", u",", {}, 0},
        {u"abc", u",", {}, 0},
        {u"2;4-6", u";", {2, 4, 5, 6}, 5},
        {u"2,4", u";", {2}, 1},
        {u"1, 3, 5", u", ", {1, 3, 5}, 7}, // the separator is matched as a whole
        {u"1,3", u", ", {1}, 1},
        // Channels are 1-based and bounded: 0 and numbers beyond the limit end the parse.
        {u"0", u",", {}, 0},
        {u"1,0,3", u",", {1}, 1},
        {u"0-3", u",", {}, 0},
        {u"3-0", u",", {}, 0},
        {u"4096", u",", {4096}, 4},
        {u"4097", u",", {}, 0},
        {u"2,1-2000000000", u",", {2}, 1},
        {u"4090-4096", u",", {4090, 4091, 4092, 4093, 4094, 4095, 4096}, 9},
        {u"99999999999999999999", u",", {}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "text \"" << std::string(c.text.begin(), c.text.end()) << "\"");
        Bitset set;
        EXPECT_EQ(VYR::ParseChannelList(c.text, c.separator, set), c.recognised);
        EXPECT_EQ(Numbers(set), c.numbers);
        EXPECT_EQ(set.Rep()->Fill(), 0);
        EXPECT_LE(set.Rep()->WordCount(), VYR::kMaxChannelNumber / 32);
    }
}

TEST(ParseChannelList, SetsGrowOnlyAsFarAsNeeded)
{
    Bitset set;
    VYR::ParseChannelList(u"70", u",", set);
    EXPECT_EQ(set.Rep()->WordCount(), 3u);
    EXPECT_TRUE(set.Test(69));

    // Bits beyond the words of a filled set count as set already.
    Bitset filled;
    filled.Rep()->SetFill(BitsetRep::kFillAll);
    VYR::ParseChannelList(u"1,100-200", u",", filled);
    EXPECT_EQ(filled.Rep()->WordCount(), 2u);
    EXPECT_TRUE(filled.Test(0));
}

TEST(ContainsKeyword, ComparesInLowerCaseAndNeverMatchesAnEmptyWord)
{
    EXPECT_TRUE(VYR::ContainsKeyword(u"ALL channels", u"all"));
    EXPECT_TRUE(VYR::ContainsKeyword(u"channels: All", u"ALL"));
    EXPECT_TRUE(VYR::ContainsKeyword(u"\u00C4rger", u"\u00E4r"));
    EXPECT_FALSE(VYR::ContainsKeyword(u"al", u"all"));
    EXPECT_FALSE(VYR::ContainsKeyword(u"1-3", u""));
    EXPECT_FALSE(VYR::ContainsKeyword(u"", u""));
}

// FromText reads the list separator from the user's regional settings.
class FromTextTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (const char* all = std::getenv("LC_ALL"))
            mSavedLcAll = all;
        // A locale name that the run time knows, so that the switch to the user's settings works.
        setenv("LC_ALL", "C", 1);
        Restore();
    }
    void TearDown() override
    {
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        Restore();
        if (mSavedLcAll)
            setenv("LC_ALL", mSavedLcAll->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }

    static void UseListSeparator(std::u16string separator)
    {
        UserLocaleProfile profile;
        // Moved rather than assigned from the literal: g++ 12 at -O2 reports a false -Wrestrict
        // overlap inside std::u16string's assignment from a character pointer.
        profile.list = std::move(separator);
        SetUserLocaleProfile(profile);
        LocaleInfo::ResetForTesting();
    }

private:
    static void Restore()
    {
        LocaleInfo::ResetForTesting();
        ResetUserLocaleProfile();
        ModalScript::Reset();
    }

    std::optional<std::string> mSavedLcAll;
};

TEST_F(FromTextTest, UsesTheUsersListSeparator)
{
    EXPECT_EQ(Numbers(Bitset::FromText(VYR::String(u"1,3-5"), VYR::String(u"all"))), (std::vector<ULONG>{1, 3, 4, 5}));

    UseListSeparator(u";");
    EXPECT_EQ(Numbers(Bitset::FromText(VYR::String(u"1;3-5"), VYR::String(u"all"))), (std::vector<ULONG>{1, 3, 4, 5}));
    EXPECT_EQ(Numbers(Bitset::FromText(VYR::String(u"1,3-5"), VYR::String(u"all"))), (std::vector<ULONG>{1}));
}

TEST_F(FromTextTest, TheKeywordSelectsEveryChannel)
{
    struct Case {
        const char16_t* text;
        const char16_t* keyword;
        bool all;
    };
    const Case cases[] = {
        {u"ALL channels", u"all", true},
        {u"1-3, all", u"ALL", true},
        {u"every", u"every", true},
        {u"1-3", u"all", false},
        // No keyword of the caller's: the host's word, "all".
        {u"All", u"", true},
        {u"2", u"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keyword \"" << std::u16string_view(c.keyword).size() << "\"");
        const Bitset set = Bitset::FromText(VYR::String(c.text), VYR::String(c.keyword));
        EXPECT_EQ(set.EndBit() == -1, c.all);
        if (c.all) {
            EXPECT_EQ(set.Rep()->Fill(), BitsetRep::kFillAll);
            EXPECT_EQ(set.Rep()->Words()[0], 0xFFFFFFFFu);
            EXPECT_EQ(set.Rep()->Words()[1], 0xFFFFFFFFu);
        }
    }
}

} // namespace
