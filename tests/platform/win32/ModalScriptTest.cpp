/*
 * Checks a script of queued answers that stands in for the user at message boxes and dialogs. The
 * fixture's tests queue answers, open boxes with MessageBoxW or pass a moment to AnswerDialog,
 * then read back what was recorded and how many answers still wait. A moment that no queued answer
 * fits goes to the unexpected handler. Queue, record and handler outlive a single test, so the
 * fixture clears them.
 */
#include "platform/win32/ModalScript.h"
#include "platform/win32/MessageBox.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class ModalScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ModalScript::Reset(); }
    void TearDown() override
    {
        // The handlers that tests install capture their locals by reference; one left in place
        // would write to variables of a test that has ended.
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
    }
};

TEST_F(ModalScriptTest, BoxesTakeQueuedAnswersInOrderAndAreRecorded)
{
    ModalScript::QueueAnswer(IDYES);
    // The second argument is a text the box must contain: "tomorrow" is found in "Start
    // tomorrow?". The IDYES before it has no such condition and goes to the first box.
    ModalScript::QueueAnswer(IDCANCEL, u"tomorrow");
    auto owner = reinterpret_cast<HWND>(0x42);
    EXPECT_EQ(MessageBoxW(owner, u"Start now?", u"Recurra", MB_YESNO | MB_ICONQUESTION), IDYES);
    EXPECT_EQ(MessageBoxExW(nullptr, u"Start tomorrow?", u"Recurra", MB_YESNOCANCEL, 0), IDCANCEL);
    auto recorded = ModalScript::Recorded();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].kind, u"MessageBox");
    EXPECT_EQ(recorded[0].text, u"Start now?");
    EXPECT_EQ(recorded[0].caption, u"Recurra");
    EXPECT_EQ(recorded[0].style, MB_YESNO | MB_ICONQUESTION);
    EXPECT_EQ(recorded[0].owner, owner);
    EXPECT_EQ(recorded[1].answer, IDCANCEL);
    EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
}

TEST_F(ModalScriptTest, AnUnexpectedBoxGoesToTheHandlerWithItsText)
{
    std::u16string seen;
    // What the handler returns becomes the answer of the box, so the IDOK below comes from here
    // and not from the queued IDNO.
    ModalScript::SetUnexpectedHandler([&](const ModalScript::Moment& moment) {
        seen = moment.text;
        return IDOK;
    });
    ModalScript::QueueAnswer(IDNO, u"disk space");
    EXPECT_EQ(MessageBoxW(nullptr, u"Something else", nullptr, MB_OK), IDOK); // text does not match
    EXPECT_EQ(seen, u"Something else");
    EXPECT_EQ(ModalScript::PendingAnswers(), 1u); // the queued answer waits for its box
    // The box was opened with a null caption, for which Windows shows "Error".
    EXPECT_EQ(ModalScript::Recorded().at(0).caption, u"Error");
}

// Fills in only what the dialog tests match or read back: the kind, which sets it apart from a
// message box, the caption a queued answer is matched against, and the owner.
ModalScript::Moment DialogMoment(std::u16string caption, HWND owner = nullptr)
{
    ModalScript::Moment moment;
    moment.kind = ModalScript::kDialogKind;
    moment.caption = std::move(caption);
    moment.owner = owner;
    return moment;
}

TEST_F(ModalScriptTest, ADialogTakesItsAnswerWithTheFieldsAndIsRecordedWithThem)
{
    // The pairs are given as record, files and compared below as files, record; the order they are
    // written in makes no difference.
    ModalScript::QueueDialogAnswer(IDOK, {{u"record", u"300"}, {u"files", u"0,1"}}, u"Recurra Settings");
    ModalScript::QueueAnswer(IDCANCEL); // any moment, a dialog too: no fields
    auto owner = reinterpret_cast<HWND>(0x42);

    ModalScript::DialogAnswer first = ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings", owner));
    EXPECT_EQ(first.result, IDOK);
    EXPECT_EQ(first.fields, (ModalScript::Fields{{u"files", u"0,1"}, {u"record", u"300"}}));
    // The captioned answer is used up by now, so the plain IDCANCEL is next in line.
    ModalScript::DialogAnswer second = ModalScript::AnswerDialog(DialogMoment(u"Other"));
    EXPECT_EQ(second.result, IDCANCEL);
    EXPECT_TRUE(second.fields.empty());

    auto recorded = ModalScript::Recorded();
    ASSERT_EQ(recorded.size(), 2u);
    EXPECT_EQ(recorded[0].kind, u"Dialog");
    EXPECT_EQ(recorded[0].caption, u"Recurra Settings");
    EXPECT_EQ(recorded[0].owner, owner);
    EXPECT_EQ(recorded[0].answer, IDOK);
    EXPECT_EQ(recorded[0].fields.at(u"record"), u"300");
    EXPECT_TRUE(recorded[0].error.empty());
}

TEST_F(ModalScriptTest, ADialogAnswerWaitsForItsDialog)
{
    std::vector<std::u16string> unexpected;
    ModalScript::SetUnexpectedHandler([&](const ModalScript::Moment& moment) {
        unexpected.push_back(moment.kind + u" " + moment.caption);
        return IDCANCEL;
    });
    ModalScript::QueueDialogAnswer(IDOK, {}, u"Recurra Settings");
    // Neither a message box nor a dialog of another caption takes it.
    EXPECT_EQ(MessageBoxW(nullptr, u"Start now?", u"Recurra", MB_YESNO), IDCANCEL);
    // A dialog's caption must match as a whole: this one begins with the queued caption and still
    // does not take the answer.
    EXPECT_EQ(ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings Warning")).result, IDCANCEL);
    EXPECT_EQ(unexpected, (std::vector<std::u16string>{u"MessageBox Recurra", u"Dialog Recurra Settings Warning"}));
    EXPECT_EQ(ModalScript::PendingAnswers(), 1u);
    EXPECT_EQ(ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings")).result, IDOK);
}

TEST_F(ModalScriptTest, FieldsThatTheDialogRefusesCancelItAndTheErrorIsRecorded)
{
    int checks = 0;
    // Plays the dialog's own validation: an empty string accepts the fields, any other text
    // refuses them and becomes the recorded error.
    auto check = [&](const ModalScript::Fields& fields) -> std::u16string {
        ++checks;
        return fields.count(u"record") != 0 && fields.at(u"record") == u"abc" ? u"record: not a number" : u"";
    };
    ModalScript::QueueDialogAnswer(IDOK, {{u"record", u"abc"}});
    ModalScript::QueueDialogAnswer(IDCANCEL, {{u"record", u"abc"}}); // a cancelled dialog reads no fields
    ModalScript::QueueDialogAnswer(IDOK, {{u"record", u"300"}});

    // IDOK was queued, but "abc" is refused, so the caller gets IDCANCEL and no fields. The answer
    // is used up all the same, and the next call moves on to the one after it.
    ModalScript::DialogAnswer refused = ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings"), check);
    EXPECT_EQ(refused.result, IDCANCEL);
    EXPECT_TRUE(refused.fields.empty());
    EXPECT_EQ(ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings"), check).result, IDCANCEL);
    EXPECT_EQ(ModalScript::AnswerDialog(DialogMoment(u"Recurra Settings"), check).result, IDOK);
    // Three dialogs, two checks: only the first and third answers were IDOK.
    EXPECT_EQ(checks, 2);

    auto recorded = ModalScript::Recorded();
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[0].answer, IDCANCEL);
    EXPECT_EQ(recorded[0].error, u"record: not a number");
    EXPECT_EQ(recorded[0].fields.at(u"record"), u"abc"); // as given, to show what was refused
    EXPECT_TRUE(recorded[2].error.empty());
}

TEST(ModalScriptFieldsTest, FieldsAreReadFromNameValuePairs)
{
    struct Case {
        std::u16string text;
        ModalScript::Fields fields;
        std::u16string error; // part of it
    };
    // Pairs are split at spaces and tabs, and each pair at its first equals sign, so record=1=2
    // gives the value 1=2. A value may be empty but a name may not, and one bad or repeated pair
    // leaves no fields at all.
    const Case cases[] = {
        {u"", {}, u""},
        {u"  record=300   recordunit=s\tfiles=0,1 ",
         {{u"record", u"300"}, {u"recordunit", u"s"}, {u"files", u"0,1"}},
         u""},
        {u"files= from=09:00:00", {{u"files", u""}, {u"from", u"09:00:00"}}, u""},
        {u"record=1=2", {{u"record", u"1=2"}}, u""},
        {u"record=300 every", {}, u"\"every\" is not name=value"},
        {u"=300", {}, u"\"=300\" is not name=value"},
        {u"record=1 record=2", {}, u"record is given twice"},
    };
    for (const Case& c : cases) {
        // Starts non-empty, so a success proves that the error was cleared and not merely left
        // alone.
        std::u16string error = u"untouched";
        EXPECT_EQ(ModalScript::FieldsFromText(c.text, &error), c.fields);
        if (c.error.empty())
            EXPECT_TRUE(error.empty());
        else
            EXPECT_NE(error.find(c.error), std::u16string::npos);
    }
}

TEST(ModalScriptDeathTest, ByDefaultAnUnexpectedBoxFailsWithItsText)
{
    // EXPECT_DEATH runs the call in a child process and searches its error output, so the box's
    // text has to be written there before the process dies.
    EXPECT_DEATH(MessageBoxW(nullptr, u"Nobody expects me", u"Recurra", MB_OK), "Nobody expects me");
}

} // namespace
