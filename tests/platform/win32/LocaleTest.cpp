/*
 * Checks that GetLocaleInfo and GetDateFormatW answer from the profile last given to
 * SetUserLocaleProfile. The tests fill in a profile, set it, then read it back through the Win32
 * calls. A profile stays set beyond the test that set it, so the fixture resets it after each one.
 */
#include "platform/win32/LastError.h"
#include "platform/win32/Locale.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class LocaleProfile : public ::testing::Test {
protected:
    void TearDown() override { ResetUserLocaleProfile(); }

    static std::u16string Field(LCTYPE type)
    {
        WCHAR buffer[64];
        int units = GetLocaleInfoW(LOCALE_USER_DEFAULT, type, buffer, 64);
        // The count includes the terminator, so "," is reported as 2 units and gives a
        // one-character string; 0 means the call failed.
        return units > 0 ? std::u16string(buffer, static_cast<std::size_t>(units - 1)) : u"<failed>";
    }
};

TEST_F(LocaleProfile, FieldsComeFromTheProfileThatIsSet)
{
    EXPECT_EQ(Field(LOCALE_SDECIMAL), u".");
    UserLocaleProfile german;
    german.name = u"de-DE";
    german.decimal = u",";
    german.thousands = u".";
    german.list = u";";
    german.dateSeparator = u".";
    german.shortDate = u"dd.MM.yyyy";
    german.twentyFourHour = true;
    SetUserLocaleProfile(german);
    EXPECT_EQ(Field(LOCALE_SDECIMAL), u",");
    EXPECT_EQ(Field(LOCALE_SLIST), u";");
    EXPECT_EQ(Field(LOCALE_ITIME), u"1");
    DWORD codePage = 0;
    // LOCALE_RETURN_NUMBER writes a DWORD, but the size is still counted in WCHARs: 4 bytes are 2
    // units, both passed and returned.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_IDEFAULTCODEPAGE | LOCALE_RETURN_NUMBER,
                             reinterpret_cast<LPWSTR>(&codePage), 2),
              2);
    EXPECT_EQ(codePage, 1252u);
    char narrow[8];
    EXPECT_EQ(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, narrow, 8), 2);
    EXPECT_STREQ(narrow, ",");
}

TEST_F(LocaleProfile, UnreadableFieldsAndShortBuffersFail)
{
    UserLocaleProfile broken;
    broken.unreadable = {LOCALE_STIME};
    SetUserLocaleProfile(broken);
    EXPECT_EQ(Field(LOCALE_STIME), u"<failed>");
    EXPECT_EQ(Field(LOCALE_SDATE), u"/");
    WCHAR tiny[2];
    SetLastError(0);
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, tiny, 2), 0);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    // A size of 0 asks for the space needed: 10 characters plus the terminator.
    EXPECT_EQ(GetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_STIMEFORMAT, nullptr, 0), 11);
}

TEST_F(LocaleProfile, DatesFollowTheShortDatePicture)
{
    // The third field, the weekday, says 0 (Sunday), yet the cases expect Friday: the name has to
    // come from the date itself.
    SYSTEMTIME date{2024, 10, 0, 4, 0, 0, 0, 0};
    WCHAR buffer[64];
    struct Case {
        const char16_t* shortDate;
        const char16_t* text;
    } cases[] = {
        {u"M/d/yyyy", u"10/4/2024"},
        {u"dd.MM.yy", u"04.10.24"},
        {u"yyyy-MM-dd", u"2024-10-04"},
        {u"ddd d MMM yyyy", u"Fri 4 Oct 2024"},
        {u"dddd', 'MMMM d", u"Friday, October 4"},
    };
    for (const auto& c : cases) {
        UserLocaleProfile profile;
        profile.shortDate = c.shortDate;
        SetUserLocaleProfile(profile);
        ASSERT_GT(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &date, nullptr, buffer, 64), 0);
        EXPECT_EQ(std::u16string(buffer), c.text);
    }
    // 2023 is not a leap year, so 29 February must be refused, not rolled over into March.
    SYSTEMTIME impossible{2023, 2, 0, 29, 0, 0, 0, 0};
    EXPECT_EQ(GetDateFormatW(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &impossible, nullptr, buffer, 64), 0);
}

} // namespace
