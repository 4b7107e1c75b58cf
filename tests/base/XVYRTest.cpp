// XVYR: messages from codes and texts, and the error line that each new exception writes.
#include "base/XVYR.h"

#include "base/ErrorLine.h"
#include "hostclient/LoadResourceString.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The sink is a plain function and cannot carry a pointer to the test, so the lines are gathered
// in this one list. SetUp has to empty it, as it outlives each test.
std::vector<std::u16string>& Captured()
{
    static std::vector<std::u16string> lines;
    return lines;
}

// The view is copied into a string of its own, so the captured line does not depend on the
// writer's buffer after the call.
void Capture(std::u16string_view line)
{
    Captured().emplace_back(line);
}

// Units from 0x80 up become question marks, so a comparison with what() holds just for messages in
// plain ASCII.
std::string Narrow(std::u16string_view text)
{
    std::string out;
    for (char16_t unit : text)
        out.push_back(unit < 0x80 ? static_cast<char>(unit) : '?');
    return out;
}

// Expected messages are read from the string table itself, so the tests do not repeat its wording.
// An empty result could hide a missing table, hence the assertions at the start of the first two
// tests.
std::u16string HostString(UINT id)
{
    VYR::String text;
    LoadResourceString(text, nullptr, id, true);
    return std::u16string(text.View());
}

class XVYRTest : public testing::Test {
protected:
    void SetUp() override
    {
        Captured().clear();
        // The earlier sink is kept and put back in TearDown, so that errors raised outside these
        // tests go where they went before.
        mPrevious = VYR::SetErrorLineSink(Capture);
    }
    void TearDown() override { VYR::SetErrorLineSink(mPrevious); }

    static std::u16string Line(std::u16string_view message)
    {
        return u"VYRBOOTLOG: XVYR: " + std::u16string(message) + u"\n";
    }

private:
    VYR::ErrorLineSink mPrevious = nullptr;
};

TEST_F(XVYRTest, MakerCodeLogsTheHostsStringAndWhatGivesItsNarrowForm)
{
    const std::u16string expected = HostString(57348);
    ASSERT_FALSE(expected.empty()); // this program carries the host's table

    XVYR error(MakeHResult(0xA0048203u));
    EXPECT_EQ(error.GetCode(), MakeHResult(0xA0048203u));
    EXPECT_EQ(std::u16string(error.GetMessage().View()), expected);
    // Comparing the whole list proves that construction wrote exactly one line, not merely that
    // the line is among others.
    EXPECT_EQ(Captured(), std::vector<std::u16string>{Line(expected)});
    EXPECT_EQ(error.what(), Narrow(expected));
}

TEST_F(XVYRTest, MessagesFromCodes)
{
    const std::u16string newerVersion = HostString(57349);
    ASSERT_FALSE(newerVersion.empty());
    EXPECT_EQ(newerVersion.find(u"KYMO"), std::u16string::npos); // tokens replaced

    struct Case {
        const char* what;
        DWORD code;
        std::u16string message;
    };
    const Case cases[] = {
        {"Win32 error 2 as an HRESULT: one full stop, no line break", 0x80070002u,
         u"The system cannot find the file specified."},
        {"a system text without a full stop gets one", 0x80004001u, u"Not implemented."},
        {"old storage code: described as the newer-version code", 0x80030105u, newerVersion},
        {"the newer-version code itself", 0xA0048205u, newerVersion},
        {"table entry 0", 0xA004820Au, u""},
        {"code of a message text", 0xA0048210u, u""},
        {"last table entry, 0", 0xA004821Eu, u""},
        {"beyond the table", 0xA004821Fu, u""},
        {"low word below the table", 0xA0048100u, u""},
        {"lowest maker low word", 0xA0048000u, u""},
        {"unknown to the system", 0x80001234u, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The list is emptied for each case, so that the comparison below sees just the line of
        // this exception.
        Captured().clear();
        XVYR error(MakeHResult(c.code));
        EXPECT_EQ(std::u16string(error.GetMessage().View()), c.message);
        EXPECT_EQ(error.GetCode(), MakeHResult(c.code));
        // Also an empty message writes its line.
        EXPECT_EQ(Captured(), std::vector<std::u16string>{Line(c.message)});
        // The static lookup gives the same text without building an exception.
        EXPECT_EQ(std::u16string(XVYR::MessageFromCode(MakeHResult(c.code)).View()), c.message);
    }
}

TEST_F(XVYRTest, TableLookupTakesMakerCodesOnly)
{
    // Codes and string numbers are not a fixed distance apart: 0xA0048203 gives 57348, 0xA0048205
    // gives 57349 and 0xA0048212 gives 57358. The lookup has to go through the table.
    EXPECT_EQ(std::u16string(XVYR::MessageFromTable(MakeHResult(0xA0048212u)).View()), HostString(57358));
    // This code differs from 0xA0048203 just in bit 0x20000000. Without that bit it is not a maker
    // code, although the low word is in the table.
    EXPECT_TRUE(XVYR::MessageFromTable(MakeHResult(0x80048203u)).IsEmpty()); // no customer bit
    EXPECT_TRUE(XVYR::MessageFromTable(MakeHResult(0x80070002u)).IsEmpty());
    // Looking up a message writes no error line.
    EXPECT_TRUE(Captured().empty());
}

TEST_F(XVYRTest, FromAMessageSharesItAndCopiesWriteNoLine)
{
    VYR::String message(u"Error calling X");
    XVYR error(message);
    EXPECT_EQ(error.GetCode(), MakeHResult(0xA0048210u));
    // The same interface pointer shows that the exception holds a reference to the caller's
    // representation and did not duplicate the text.
    EXPECT_EQ(error.GetMessage().Interface(), message.Interface());
    EXPECT_STREQ(error.what(), "Error calling X");

    XVYR copy(error);
    EXPECT_EQ(copy.GetCode(), error.GetCode());
    EXPECT_EQ(copy.GetMessage().Interface(), message.Interface());
    // Two exceptions exist by now, but there is one line, from the first. Otherwise an exception
    // copied on its way to a handler would be reported twice.
    EXPECT_EQ(Captured(), std::vector<std::u16string>{Line(u"Error calling X")});
}

// A derived exception that supplies its own text, or fails to.
class XRenamed : public XVYR {
public:
    explicit XRenamed(const VYR::String& message) : XVYR(message) {}
    VYR::String GetMessage() const override
    {
        // Lets a test make the message fail as it would without memory, to see what what() does
        // then.
        if (fail)
            throw std::bad_alloc();
        return text;
    }
    VYR::String text{u"renamed"};
    bool fail = false;
};

// The text comes from the virtual GetMessage at each call, not from the message given to the
// constructor. If that call throws, the exception must not leave what(), which returns the last
// narrow text.
TEST_F(XVYRTest, WhatTakesTheDerivedTextAndNeverThrows)
{
    XRenamed error(VYR::String(u"original"));
    const char* first = error.what();
    EXPECT_STREQ(first, "renamed");
    // A caller may keep the pointer across calls as long as the text stays the same.
    EXPECT_EQ(error.what(), first); // same text: the same pointer

    error.fail = true;
    EXPECT_EQ(error.what(), first); // the last text that could be made

    error.fail = false;
    error.text = VYR::String(u"\u00C4nderung");
    EXPECT_STREQ(error.what(), "\xC4nderung"); // the ANSI code page, not UTF-8
}

} // namespace
