// Theme data opened on first use and kept, and the errors that say which class failed.
#include "base/XVYR.h"
#include "controls/ThemeDataHolder.h"
#include "platform/win32/VisualStyles.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks when a holder opens its theme handle, how long it keeps it and what it reports on
// failure. MessageOf turns the exception from Get into its text and gives an empty text when Get
// succeeds, so the failure tests compare whole messages. The themed flag is switched off for one
// case and must be switched on again afterwards.
std::u16string MessageOf(WTL::ThemeDataHolder& holder)
{
    try {
        holder.Get();
    } catch (const XVYR& error) {
        return std::u16string(error.GetMessage().View());
    }
    return u"";
}

TEST(ThemeDataHolderTest, OpensOnFirstUseKeepsItAndOpensAfreshAfterClosing)
{
    WTL::ThemeDataHolder holder(nullptr, u"TOOLTIP");
    EXPECT_FALSE(holder.IsOpen());
    HTHEME theme = holder.Get();
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(holder.Get(), theme);
    holder.Close();
    EXPECT_FALSE(holder.IsOpen());
    EXPECT_NE(holder.Get(), nullptr);
    EXPECT_TRUE(holder.IsOpen());
}

TEST(ThemeDataHolderTest, ThemeDataThatCannotBeOpenedIsRefusedWithItsClass)
{
    WTL::ThemeDataHolder unknown(nullptr, u"NOSUCHCLASS");
    EXPECT_EQ(MessageOf(unknown), u"Could not open theme data for the given class: NOSUCHCLASS.");
    EXPECT_FALSE(unknown.IsOpen());

    PlatformVisualStyles::SetAppThemed(false);
    WTL::ThemeDataHolder unthemed(nullptr, u"TOOLTIP");
    EXPECT_EQ(MessageOf(unthemed), u"Could not open theme data for the given class: TOOLTIP.");
    PlatformVisualStyles::SetAppThemed(true);
    // The failed attempt is not remembered: the same holder opens its theme as soon as the
    // application is themed again.
    EXPECT_NE(unthemed.Get(), nullptr) << "the next use tries again";
}

} // namespace
