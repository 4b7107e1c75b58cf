#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"

#include <gtest/gtest.h>

namespace {

class ModalScriptTest : public ::testing::Test {
protected:
    void SetUp() override { ModalScript::Reset(); }
    void TearDown() override
    {
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
    }
};

TEST_F(ModalScriptTest, BoxesTakeQueuedAnswersInOrderAndAreRecorded)
{
    ModalScript::QueueAnswer(IDYES);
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
    ModalScript::SetUnexpectedHandler([&](const ModalScript::Moment& moment) {
        seen = moment.text;
        return IDOK;
    });
    ModalScript::QueueAnswer(IDNO, u"disk space");
    EXPECT_EQ(MessageBoxW(nullptr, u"Something else", nullptr, MB_OK), IDOK); // text does not match
    EXPECT_EQ(seen, u"Something else");
    EXPECT_EQ(ModalScript::PendingAnswers(), 1u); // the queued answer waits for its box
    EXPECT_EQ(ModalScript::Recorded().at(0).caption, u"Error");
}

TEST(ModalScriptDeathTest, ByDefaultAnUnexpectedBoxFailsWithItsText)
{
    EXPECT_DEATH(MessageBoxW(nullptr, u"Nobody expects me", u"Recurra", MB_OK), "Nobody expects me");
}

} // namespace
