// The warnings of the first use, with the host's texts: this program carries the host's
// string table.
#include "base/locale/LocaleFixture.h"

#include "base/OFormatStringStream.h"
#include "platform/win32/MessageBox.h"

#include <locale>

namespace {

// Makes sure that the host's texts can be loaded before a test compares a message with them. With
// a missing string, both sides of such a comparison could be empty and agree.
class LocaleInfoWarningTest : public LocaleTest {
protected:
    void SetUp() override
    {
        LocaleTest::SetUp();
        // A fatal failure in SetUp keeps the test body from running.
        for (UINT id = 20007; id <= 20011; ++id)
            ASSERT_FALSE(HostString(id).empty()) << id;
    }
};

TEST_F(LocaleInfoWarningTest, UnreadableSettingsWarnAndLeaveTheRunTimeAlone)
{
    struct Case {
        const char* name;
        // 0 marks the row in which every setting can be read and the long designator alone causes
        // the warning.
        LCTYPE unreadable;
        std::u16string am;
    };
    const Case cases[] = {
        {"date separator", LOCALE_SDATE, u"AM"},
        {"short date format", LOCALE_SSHORTDATE, u"AM"},
        {"24-hour flag", LOCALE_ITIME, u"AM"},
        {"designator longer than its field", 0, u"ante meridiem, early"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The settings are read at the first Get, so the earlier result is dropped and both the
        // profile and the answer to the message box are in place before that call.
        LocaleInfo::ResetForTesting();
        ModalScript::Reset();
        UserLocaleProfile profile = CommaProfile();
        if (c.unreadable != 0)
            profile.unreadable.insert(c.unreadable);
        profile.am = c.am;
        UseProfile(profile);
        ModalScript::QueueAnswer(IDOK);

        const LocaleInfo& info = LocaleInfo::Get();
        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        EXPECT_EQ(moments[0].text, HostString(20008));
        EXPECT_EQ(moments[0].caption, HostString(20007));
        // MB_ICONWARNING has two bits, which the error and question icons each share in part.
        // Comparing with the whole value tells them apart.
        EXPECT_EQ(moments[0].style & MB_ICONWARNING, MB_ICONWARNING);
        EXPECT_FALSE(info.mConfigured);
        // A default-constructed std::locale copies the global one, which must still be the classic
        // locale.
        EXPECT_EQ(std::locale().name(), "C");
        // What could be read is kept.
        EXPECT_EQ(std::u16string(info.mListSeparator), u";");
        EXPECT_EQ(info.mLongDateFormat, u"dddd, d. MMMM yyyy");
    }
}

// The composed text of host string 20011 for a decimal separator.
std::u16string UnusualDecimalText(const std::u16string& format, const std::u16string& separator,
                                  const std::u16string& codes)
{
    // The insertions fill the places of the format in order: first the separator itself, then its
    // codes.
    VYR::OFormatStringStream text(VYR::String(format.c_str()));
    text << separator.c_str() << codes.c_str();
    return text.str().c_str();
}

TEST_F(LocaleInfoWarningTest, SuspiciousSeparatorsShowOneTaskModalWarning)
{
    struct Case {
        const char* name;
        std::u16string decimal, date, list;
        UINT id;
        std::u16string codes; // for 20011
    };
    // The codes are the separator's UTF-16 units in lowercase hexadecimal, each after a space, so
    // two points give " 2e 2e". The third row meets two conditions but expects a single box, with
    // text 20010.
    const Case cases[] = {
        {"date separator is the decimal one", u",", u",", u";", 20009, u""},
        {"list separator is the decimal one", u",", u".", u",", 20010, u""},
        {"the later warning replaces the earlier", u",", u",", u",", 20010, u""},
        {"neither point nor comma", u";", u".", u"|", 20011, u" 3b"},
        {"two characters", u"..", u"/", u";", 20011, u" 2e 2e"},
        {"not ASCII", u"\u066B", u"/", u";", 20011, u" 66b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LocaleInfo::ResetForTesting();
        ModalScript::Reset();
        UserLocaleProfile profile = CommaProfile();
        profile.decimal = c.decimal;
        profile.dateSeparator = c.date;
        profile.list = c.list;
        UseProfile(profile);
        ModalScript::QueueAnswer(IDOK);

        // Unlike unreadable settings, odd separators only warn; the configuration still goes
        // through.
        EXPECT_TRUE(LocaleInfo::Get().mConfigured);
        const auto moments = ModalScript::Recorded();
        ASSERT_EQ(moments.size(), 1u);
        // Only 20011 is a format to be filled in; the other texts are shown as they are stored.
        const std::u16string expected =
            c.id == 20011 ? UnusualDecimalText(HostString(20011), c.decimal, c.codes) : HostString(c.id);
        EXPECT_EQ(moments[0].text, expected);
        EXPECT_EQ(moments[0].caption, HostString(20007));
        // Without an owner window, MB_TASKMODAL is what disables the thread's other top-level
        // windows while the box is open.
        EXPECT_EQ(moments[0].owner, nullptr);
        EXPECT_EQ(moments[0].style & MB_TASKMODAL, MB_TASKMODAL);
        EXPECT_EQ(moments[0].style & MB_ICONWARNING, MB_ICONWARNING);
    }
}

} // namespace
