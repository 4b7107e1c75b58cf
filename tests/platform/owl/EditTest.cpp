// OWL's edit with validators: typing that the validator refuses is put back, a field left with
// an invalid text reports it once the focus has moved, and closing asks the validator.
#include "platform/owl/Edit.h"
#include "platform/owl/ValidatorRange.h"
#include "platform/win32/Clock.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/MessageBeep.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "support/TypeAndRun.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kDays = 1098;
constexpr int kOther = 1097;

class TFrame : public owl::TWindow {
public:
    TFrame() : TWindow(static_cast<TWindow*>(nullptr), u"Frame")
    {
        Attr.Style = WS_POPUP | WS_VISIBLE;
        Attr.W = 300;
        Attr.H = 100;
    }
};

// Gives each test a virtual clock, no leftover windows, an empty event queue and reset message
// box, keyboard and beep state, so that counts start at zero. The edits are made as children
// before the frame's window exists, and Create then makes their windows along with it.
class EditTest : public testing::Test {
protected:
    void SetUp() override
    {
        PlatformClock::UseVirtual(PlatformClock::FromCalendar(2026, 3, 1, 8, 0, 0), 0);
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        ModalScript::Reset();
        PlatformKeyboard::Reset();
        PlatformSound::ResetBeeps();
        frame = std::make_unique<TFrame>();
        days = new owl::TEdit(frame.get(), kDays, u"", 10, 10, 60, 20, 3);
        other = new owl::TEdit(frame.get(), kOther, u"", 80, 10, 60, 20);
        // This is an edit too, not a button: its id IDCANCEL alone is what marks it as Cancel when
        // the focus moves to it.
        cancel = new owl::TEdit(frame.get(), IDCANCEL, u"", 150, 10, 60, 20);
        ASSERT_TRUE(frame->Create());
        // The fixture keeps no pointer to the validator and never deletes it. Only days has one;
        // the other two edits accept any text.
        days->SetValidator(new owl::TRangeValidator(1, 30));
    }
    void TearDown() override
    {
        // Deleting the frame deletes its child edits too, so the three raw pointers dangle from
        // here on and must not be deleted separately.
        frame.reset();
        PlatformWindows::DestroyAllWindows();
        EventQueue::Clear();
        ModalScript::Reset();
        PlatformKeyboard::Reset();
        PlatformClock::UseReal();
    }

    std::unique_ptr<TFrame> frame;
    owl::TEdit* days = nullptr; // children of the frame
    owl::TEdit* other = nullptr;
    owl::TEdit* cancel = nullptr;
};

TEST_F(EditTest, TypingThatTheValidatorRefusesIsPutBackWithABeep)
{
    ::SetFocus(days->GetHandle());
    // The 1 is taken, the a and the minus sign are each put back with a beep, and the 2 is taken,
    // which leaves 12 and two beeps.
    TypeAndRun(u"1a-2");
    EXPECT_EQ(days->GetText(), u"12") << "a letter, and a minus sign for a range that starts at 1";
    EXPECT_EQ(PlatformSound::BeepCount(), 2u);
    int start = 0;
    int end = 0;
    days->GetSelection(start, end);
    // An empty selection at 2 is the caret behind the last character. Putting a text back must
    // keep the caret there, or the next character typed would land in the wrong place.
    EXPECT_EQ(start, 2);
    EXPECT_EQ(end, 2);
    TypeAndRun(u"3");
    EXPECT_EQ(days->GetText(), u"12") << "a limit of 3 counts the terminating zero";
    // Room for one character and the terminating zero: of 12 only the 1 is copied, and the result
    // counts it without the zero.
    WCHAR text[2] = {};
    EXPECT_EQ(days->GetText(text, 2), 1);
    EXPECT_EQ(std::u16string(text), u"1");
}

TEST_F(EditTest, TheRangeValidatorJudgesTheNumberTheTextBeginsWith)
{
    owl::TRangeValidator range(1, 30);
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // The characters are judged as well as the number. 12a fails for its letter although 12 is in
    // range, while 7+ passes because the plus sign is an allowed character and the number read
    // before it is 7. The eleven nines exceed a 32-bit LONG and still have to be refused.
    const Case cases[] = {
        {u"1", true}, {u"30", true},   {u"+7", true},  {u"0", false}, {u"31", false},
        {u"", false}, {u"12a", false}, {u"-5", false}, {u"7+", true}, {u"99999999999", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(range.IsValid(c.text), c.valid)
            << std::string(c.text, c.text + std::char_traits<char16_t>::length(c.text));
    owl::TRangeValidator negative(-10, 10);
    EXPECT_TRUE(negative.IsValid(u"-10"));
    // A lone minus sign is no number yet but may become -10, so it is accepted as input when the
    // range reaches below zero and refused for 1 to 30. The cast only drops the const of a
    // literal, so the validator must not write to the text in these calls.
    EXPECT_TRUE(negative.IsValidInput(const_cast<LPWSTR>(u"-"), false));
    EXPECT_FALSE(range.IsValidInput(const_cast<LPWSTR>(u"-"), false));
}

TEST_F(EditTest, TheRangeValidatorTransfersOnlyWhenAskedAndAdjustsWithinItsRange)
{
    owl::TRangeValidator range(1, 30);
    WCHAR text[32] = u"17";
    LONG value = 0;
    // Without voTransfer the validator reports 0 bytes and leaves the value alone, which is why
    // value is still 0 afterwards.
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdGetData), 0u);
    EXPECT_EQ(value, 0);
    range.SetOption(owl::voTransfer);
    // The result is the number of bytes transferred, the size of a LONG.
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdGetData), 4u);
    EXPECT_EQ(value, 17);
    value = 25;
    // tdSetData goes the other way: the number 25 is written as text over the 17.
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdSetData), 4u);
    EXPECT_EQ(std::u16string(text), u"25");

    std::u16string shown = u"28";
    UINT begin = 0;
    UINT end = 0;
    // 28 + 5 would be 33, so the text stops at the upper limit 30 and the result is the change
    // really made, 2, not the 5 asked for.
    EXPECT_EQ(range.Adjust(shown, begin, end, 5), 2);
    EXPECT_EQ(shown, u"30");
    EXPECT_EQ(begin, 2u);
}

TEST_F(EditTest, LeavingAnInvalidFieldForAnotherControlReportsItAndTakesTheFocusBack)
{
    // Setting the text from code is not refused, so the field can hold 31, which is above its
    // range, until the focus leaves it.
    days->SetText(u"31");
    ::SetFocus(days->GetHandle());
    // The answer has to be queued first, because the message box opens inside RunDue, where the
    // test cannot step in.
    ModalScript::QueueAnswer(IDOK, u"Value is not in the range 1 to 30.");
    ::SetFocus(other->GetHandle());
    EXPECT_TRUE(ModalScript::Recorded().empty()) << "reported once the focus has moved";
    // The report waits in the event queue until this call, which shows the box and then gives the
    // focus back to days.
    EventQueue::RunDue();
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded()[0].owner, days->GetHandle());
    EXPECT_EQ(::GetFocus(), days->GetHandle());
    int start = 0;
    int end = 0;
    days->GetSelection(start, end);
    EXPECT_EQ(end - start, 2) << "the text is selected for correcting";

    ::SetFocus(cancel->GetHandle());
    ::SetFocus(days->GetHandle());
    ::SetFocus(nullptr);
    // The field still holds 31 during both moves, so only the destination keeps the report away.
    // The count of 1 is the box from the first half of the test.
    EventQueue::RunDue();
    EXPECT_EQ(ModalScript::Recorded().size(), 1u) << "not when going to Cancel or out of the window";
}

TEST_F(EditTest, CanCloseAsksTheValidatorOfAnEnabledField)
{
    days->SetText(u"0");
    ModalScript::QueueAnswer(IDOK, u"Value is not in the range 1 to 30.");
    // Unlike a change of focus, closing reports at once, without the queue being run, and moves
    // the focus to the field, which did not have it before.
    EXPECT_FALSE(frame->CanClose());
    EXPECT_EQ(::GetFocus(), days->GetHandle());
    // The text is still 0 here: a disabled field is simply not asked, so it cannot keep the window
    // open.
    days->EnableWindow(false);
    EXPECT_TRUE(frame->CanClose());
    days->EnableWindow(true);
    days->SetText(u"30");
    EXPECT_TRUE(frame->CanClose());
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);
}

// Keeps Enter from the field and counts it, and keeps letters' keys, so that they type nothing.
class TEnterField : public owl::TEdit {
public:
    using TEdit::TEdit;
    // Returning true uses the message up before it is translated, so a key kept here never becomes
    // a character in the edit.
    bool PreProcessMsg(MSG& message) override
    {
        if (message.message == WM_KEYDOWN && message.wParam == VK_RETURN) {
            ++enters;
            return true;
        }
        // The key code of a letter is its capital whatever the shift state, so this range catches
        // the a typed below, while digits pass through.
        return message.message == WM_KEYDOWN && message.wParam >= 'A' && message.wParam <= 'Z';
    }
    int enters = 0;
};

TEST_F(EditTest, AFieldSeesItsKeysBeforeTheyAreDispatched)
{
    // The frame's window already exists, so this late child has to be created by its own call. The
    // frame still deletes the object.
    auto* field = new TEnterField(frame.get(), 1099, u"", 10, 40, 60, 20);
    ASSERT_TRUE(field->Create());
    ::SetFocus(field->GetHandle());
    // The 1 and the 2 reach the edit, the a is swallowed, and the carriage return arrives as
    // VK_RETURN and is counted once.
    TypeAndRun(u"1a\r2");
    EXPECT_EQ(field->GetText(), u"12");
    EXPECT_EQ(field->enters, 1);
    ::SetFocus(other->GetHandle());
    TypeAndRun(u"1a");
    EXPECT_EQ(other->GetText(), u"1a") << "a plain field keeps nothing";
}

TEST(CharSetTest, RangesAndLiteralSigns)
{
    // The leading minus sign stands for itself, while the one between 0 and 9 makes a range.
    owl::TCharSet set(u"-+eE0-9.");
    for (char16_t c : std::u16string(u"-+eE059."))
        EXPECT_TRUE(set.Has(c)) << static_cast<int>(c);
    // The slash comes directly before 0 in character order, so it would show a range that starts
    // one too early.
    for (char16_t c : std::u16string(u"a,/ "))
        EXPECT_FALSE(set.Has(c)) << static_cast<int>(c);
    // The operators remove and add single characters, so the comma now passes in 1,5e-3 and the
    // point makes 1.5 fail.
    set -= u'.';
    set += u',';
    EXPECT_TRUE(set.HasAll(u"1,5e-3"));
    EXPECT_FALSE(set.HasAll(u"1.5"));
}

} // namespace
