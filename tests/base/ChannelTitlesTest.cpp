// The channels of a host data file as channel lists name them: the host document gives their
// number, its data document their titles, and a count the host gets wrong never leaves a list
// without a channel or with more than a list can name.
#include "schedule/FakeDataFile.h"

#include "base/ChannelListText.h"
#include "base/ChannelTitles.h"

#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <utility>
#include <vector>

namespace {

using ScheduleFakes::FakeDataFile;

std::map<LONG, std::u16string> Texts(const std::map<LONG, VYR::String>& titles)
{
    std::map<LONG, std::u16string> texts;
    for (const auto& [index, title] : titles)
        texts.emplace(index, std::u16string(title.View()));
    return texts;
}

class ChannelTitlesTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        EXPECT_EQ(file.references, 0);
        EXPECT_EQ(file.data.references, 0);
    }

    FakeDataFile file;
};

TEST_F(ChannelTitlesTest, EachChannelOfTheDocumentHasTheTitleItsDataDocumentGives)
{
    const std::map<LONG, std::u16string> expected = {{0, u"ECG"}, {1, u"BP"}};
    EXPECT_EQ(Texts(VYR::GetChannelTitles(file.Identity())), expected);
    EXPECT_EQ(VYR::GetChannelCount(file.Identity()), 2);
    // The title a channel has now, of no one record.
    const std::vector<std::pair<LONG, LONG>> asked(2, {kChannelTitleNow, kChannelTitleNow});
    EXPECT_EQ(file.data.titleQueries, asked);
}

TEST_F(ChannelTitlesTest, TheHostsCountIsKeptBetweenOneChannelAndTheMostAListCanName)
{
    const LONG most = static_cast<LONG>(VYR::kMaxChannelNumber);
    const struct {
        LONG hostCount;
        LONG titles;
    } cases[] = {{1, 1}, {0, 1}, {-5, 1}, {3, 3}, {most, most}, {most + 1, most}, {INT_MAX, most}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostCount);
        file.data.channelCount = c.hostCount;
        const std::map<LONG, VYR::String> titles = VYR::GetChannelTitles(file.Identity());
        ASSERT_EQ(static_cast<LONG>(titles.size()), c.titles);
        EXPECT_EQ(titles.rbegin()->first, c.titles - 1);
        EXPECT_EQ(VYR::GetChannelCount(file.Identity()), c.titles);
    }
    // A channel whose title the data document refuses keeps its place, with no title.
    file.data.channelCount = 3;
    const std::map<LONG, std::u16string> expected = {{0, u"ECG"}, {1, u"BP"}, {2, u""}};
    EXPECT_EQ(Texts(VYR::GetChannelTitles(file.Identity())), expected);
}

TEST_F(ChannelTitlesTest, WithoutADocumentOrItsDataDocumentThereIsNoChannel)
{
    EXPECT_TRUE(VYR::GetChannelTitles(nullptr).empty());
    EXPECT_EQ(VYR::GetChannelCount(nullptr), 0);
    file.hasData = false;
    EXPECT_TRUE(VYR::GetChannelTitles(file.Identity()).empty());
    EXPECT_EQ(VYR::GetChannelCount(file.Identity()), 0);
}

} // namespace
