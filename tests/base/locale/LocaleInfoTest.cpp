/*
 * Checks how LocaleInfo takes over the user's regional settings and switches the global C++ locale
 * to them, and how UserDefaultStdLocale builds a separate locale that also groups digits. A test
 * sets the profile, and where needed the locale name, before its first call of either, since the
 * settings are read at that moment. Streams take the global locale when they are created, so the
 * helpers that write and read numbers show the effect of the switch just after that call.
 */
#include "base/locale/LocaleFixture.h"

#include "base/CRTBug_UserRadix_NoThousandsSep.h"
#include "base/NoThousandsSep.h"
#include "base/OFormatStringStream.h"
#include "base/OStringStream.h"
#include "base/UserDefaultStdLocale.h"
#include "base/time_get.h"

#include <clocale>
#include <locale>
#include <sstream>

namespace {

// Without a locale argument the stream keeps the global locale that was current when it was
// created. An explicit one affects this stream alone.
template <class Value> std::u16string Written(Value value, const std::locale* locale = nullptr)
{
    VYR::OStringStream out;
    if (locale)
        out.imbue(*locale);
    out << value;
    return out.c_str();
}

double Read(const std::string& text)
{
    std::istringstream in(text);
    double value = 0;
    in >> value;
    // A separator that the locale does not know would end the number early, as "2,5" would give 2,
    // so the callers compare the value as well.
    EXPECT_FALSE(in.fail()) << text;
    return value;
}

class LocaleInfoTest : public LocaleTest {};

TEST_F(LocaleInfoTest, TakesTheSettingsAndSwitchesTheRunTime)
{
    UseProfile(CommaProfile());
    const LocaleInfo& info = LocaleInfo::Get();
    // Later calls return the same object, so references to it can be kept.
    EXPECT_EQ(&info, &LocaleInfo::Get());

    EXPECT_STREQ(info.mDecimalSeparatorA, ",");
    EXPECT_EQ(std::u16string(info.mDecimalSeparator), u",");
    EXPECT_EQ(std::u16string(info.mThousandsSeparator), u".");
    EXPECT_EQ(std::u16string(info.mListSeparator), u";");
    EXPECT_EQ(std::u16string(info.mDateSeparator), u".");
    EXPECT_EQ(std::u16string(info.mTimeSeparator), u":");
    EXPECT_EQ(info.mShortDateFormat, u"dd.MM.yyyy");
    EXPECT_EQ(info.mLongDateFormat, u"dddd, d. MMMM yyyy");
    EXPECT_EQ(info.mTimeFormat, u"HH:mm:ss");
    EXPECT_EQ(info.mCodePage, 1252u);
    EXPECT_TRUE(info.m24Hour);
    EXPECT_FALSE(info.mAMPMFirst);

    EXPECT_TRUE(info.mConfigured);
    EXPECT_TRUE(std::locale() == info.mLocale);
    // A locale put together from facets of different origin has no name of its own, which the
    // library reports as "*".
    EXPECT_EQ(std::locale().name(), "*");
    EXPECT_TRUE(std::has_facet<VYR::time_get>(std::locale()));
    // The cast checks which facet is installed. A comparison of written numbers alone could not
    // tell it from another facet without grouping.
    EXPECT_NE(dynamic_cast<const NoThousandsSep*>(&std::use_facet<std::numpunct<char>>(std::locale())), nullptr);
}

TEST_F(LocaleInfoTest, CommaDecimalsAreWrittenAndReadWithoutGrouping)
{
    UseProfile(CommaProfile());
    // Called just for its effect: the first Get() switches the global locale that the streams
    // below take up.
    LocaleInfo::Get();
    EXPECT_EQ(Written(2.5), u"2,5");
    // The digits stay together although the user's thousands separator is a point, so numbers
    // written to a text can be read back.
    EXPECT_EQ(Written(1234567), u"1234567");
    EXPECT_EQ(Written(1234.5), u"1234,5");
    EXPECT_EQ(Read("2,5"), 2.5);
    EXPECT_EQ(Read("1234567,25"), 1234567.25);

    // The positional format stream writes its values the same way.
    VYR::OFormatStringStream text(u"%1 s");
    text << 0.75;
    EXPECT_EQ(text.str(), u"0,75 s");
}

// The standard library refuses this locale name with an exception, so a base locale that it knows
// is used. The decimal separator then has to come from the user settings through a facet, which
// the cast below looks for.
TEST_F(LocaleInfoTest, UnknownUserLocaleNameFallsBackToEnglishWithTheUserSeparators)
{
    UseProfile(CommaProfile());
    UseUnknownUserLocaleName();
    const LocaleInfo& info = LocaleInfo::Get();

    EXPECT_TRUE(info.mConfigured);
    EXPECT_TRUE(std::locale() == info.mLocale);
    EXPECT_NE(dynamic_cast<const CRTBug_UserRadix_NoThousandsSep*>(&std::use_facet<std::numpunct<char>>(info.mLocale)),
              nullptr);
    EXPECT_TRUE(std::has_facet<VYR::time_get>(info.mLocale));
    EXPECT_EQ(Written(1234.5), u"1234,5");
    EXPECT_EQ(Read("2,5"), 2.5);
    // The C library keeps its point for decimals, so functions such as printf do not follow the
    // switch made for the C++ streams.
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(LocaleInfoTest, LeavesARunTimeThatWasSwitchedBefore)
{
    UseProfile(CommaProfile());
    // Any name other than "C" counts as a run time already switched. The assertion below also
    // guards against a system without this locale, where the call would change nothing.
    std::setlocale(LC_NUMERIC, "C.UTF-8");
    ASSERT_STRNE(std::setlocale(LC_NUMERIC, nullptr), "C");

    const LocaleInfo& info = LocaleInfo::Get();
    // The settings are still read and can be used. Just the switch is left out, so streams go on
    // writing a point.
    EXPECT_FALSE(info.mConfigured);
    EXPECT_EQ(std::u16string(info.mDecimalSeparator), u",");
    EXPECT_EQ(std::locale().name(), "C");
    EXPECT_EQ(Written(2.5), u"2.5");
}

TEST_F(LocaleInfoTest, UserDefaultLocaleGroupsDigitsAndLeavesTheGlobalLocale)
{
    UseProfile(CommaProfile());
    // The locale is returned as a value and has to be given to a stream. Here the user's point
    // does group the digits, unlike in the global locale that LocaleInfo installs.
    const std::locale user = UserDefaultStdLocale();
    EXPECT_EQ(Written(1234567, &user), u"1.234.567");
    EXPECT_EQ(Written(2.5, &user), u"2,5");
    EXPECT_EQ(std::locale().name(), "C");

    // Built once: later changes of the settings do not reach it.
    UseProfile(UserLocaleProfile{});
    const std::locale again = UserDefaultStdLocale();
    // The new profile has a decimal point, so the comma shows that the first locale was handed out
    // again.
    EXPECT_EQ(Written(2.5, &again), u"2,5");
}

TEST_F(LocaleInfoTest, UserDefaultLocaleSurvivesAnUnknownLocaleName)
{
    UseProfile(CommaProfile());
    UseUnknownUserLocaleName();
    const std::locale user = UserDefaultStdLocale();
    // Both separators have to come from the user settings here, since the locale name supplies
    // neither.
    EXPECT_EQ(Written(1234.5, &user), u"1.234,5");
}

} // namespace
