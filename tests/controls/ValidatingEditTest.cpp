// The number edits and their range validators: which texts are numbers and in range, how a
// real value is shown, and where a refusal is told: in the linked marker, or in the message
// box of the validator's base when none is linked.
#include "ControlTestFrame.h"

#include "base/LocaleInfo.h"
#include "controls/DoubleEdit.h"
#include "controls/ErrorProvider.h"
#include "controls/FltRangeValidatorErrProv.h"
#include "controls/IntEdit.h"
#include "controls/LongRangeValidatorErrProv.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Locale.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "support/TypeAndRun.h"
#include "tests/support/CommaProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// Each id ties a child in the frame's template to the control object made for it in SetUp.
constexpr int kDays = 1098;
constexpr int kBaseline = 1099;
constexpr int kMarker = 1155;

// Cuts each UTF-16 unit down to one char, which is enough for the ASCII texts shown in failure
// messages.
std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// Gives each test a frame with a whole-number edit, a real-number edit and a hidden marker. None
// of them is linked or has a validator set here, so each test adds only what it is about.
class ValidatingEditTest : public ControlTestBase {
protected:
    void SetUp() override
    {
        ControlTestBase::SetUp();
        // Scripted answers and key state are shared by all tests, so they are cleared before the
        // frame exists and again after it is gone.
        ModalScript::Reset();
        PlatformKeyboard::Reset();
        frame = std::make_unique<TControlTestFrame>(std::vector<TemplateChild>{
            {WC_EDITW, kDays, {10, 10, 60, 30}, ES_AUTOHSCROLL | ES_NUMBER},
            {WC_EDITW, kBaseline, {100, 10, 160, 30}, ES_AUTOHSCROLL},
            {WC_STATICW, kMarker, {64, 12, 76, 23}},
        });
        days = new IntEdit(frame.get(), kDays);
        baseline = new DoubleEdit(frame.get(), kBaseline);
        marker = new VYRControls::ErrorProvider(frame.get(), kMarker);
        ASSERT_TRUE(frame->Create());
        // Hidden from the start, so a visible marker later means that a validator showed it.
        marker->ShowWindow(SW_HIDE);
    }
    void TearDown() override
    {
        frame.reset();
        // An answer still waiting means that a message box the test expected never came. This has
        // to be read before Reset empties the queue.
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        PlatformKeyboard::Reset();
        ControlTestBase::TearDown();
    }

    std::unique_ptr<TControlTestFrame> frame;
    IntEdit* days = nullptr; // children of the frame
    DoubleEdit* baseline = nullptr;
    VYRControls::ErrorProvider* marker = nullptr;
};

TEST_F(ValidatingEditTest, TheWholeTextMustBeANumberJudgedByItsFirst29Characters)
{
    struct Case {
        std::u16string text;
        bool integer;
        bool real;
    };
    // The last two cases mark the limit: after 28 sevens the x is character 29 and is seen, after
    // 29 it is character 30 and is not. Forty sevens are far beyond any integer type yet pass,
    // since only the form of the text is judged, not its size.
    const Case cases[] = {
        {u"12", true, true},
        {u"12abc", false, false},
        {u"", false, false},
        {u"-", false, false},
        {u"2.5", false, true},
        {u"1e3", false, true},
        {u"12 ", false, false},
        {std::u16string(40, u'7'), true, true},
        {std::u16string(28, u'7') + u"x", false, false},
        {std::u16string(29, u'7') + u"x", true, true},
    };
    for (const Case& c : cases) {
        days->SetText(c.text.c_str());
        baseline->SetText(c.text.c_str());
        EXPECT_EQ(days->IsValidNumber(), c.integer) << Narrow(c.text);
        EXPECT_EQ(baseline->IsValidNumber(), c.real) << Narrow(c.text);
    }
}

TEST_F(ValidatingEditTest, ARealValueShowsWithItsSignificantDigits)
{
    struct Case {
        double value;
        std::int32_t precision;
        bool fixed;
        std::u16string shown;
    };
    // Precision 0 gives nine significant digits, as one third shows. With mFixed the precision
    // counts decimals and pads with zeros, 3.300; without it nothing is padded, so 2.0 at
    // precision 2 stays "2".
    const Case cases[] = {
        {3.3, 0, false, u"3.3"},
        {3.3, 3, true, u"3.300"},
        {10.0, 0, false, u"10"},
        {0.001, 0, false, u"0.001"},
        {1.0 / 3.0, 0, false, u"0.333333333"},
        {2.0, 2, false, u"2"},
    };
    for (const Case& c : cases) {
        // Both fields must be set before SetValue, which builds the text from them.
        baseline->mPrecision = c.precision;
        baseline->mFixed = c.fixed;
        baseline->SetValue(c.value);
        EXPECT_EQ(baseline->GetText(), c.shown) << c.value << " " << c.precision;
    }
}

TEST_F(ValidatingEditTest, TheRealRangeTakesItsEndsAndItsFilterRefusesLettersWhileTyping)
{
    // The upper limit comes first here, while the whole-number validators take the lower one
    // first. Swapping the two would compile without complaint.
    FltRangeValidator range(10, 0.001);
    struct Case {
        const char16_t* text;
        bool valid;
    };
    // Both ends belong to the range, and exponents are read before comparing: 1e1 is 10 and
    // passes, 1e2 is 100 and does not. Empty text is refused as well.
    const Case cases[] = {
        {u"10", true}, {u"0.001", true}, {u"1e1", true},   {u"10.0001", false},
        {u"0", false}, {u"", false},     {u"3.3V", false}, {u"1e2", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(range.IsValid(c.text), c.valid) << Narrow(c.text);

    // Made with new because the edit takes the validator over, unlike the one on the stack that is
    // called directly above.
    baseline->SetValidator(new FltRangeValidator(10, 0.001));
    ::SetFocus(baseline->GetHandle());
    // Only the x is dropped; the keys after it still arrive.
    TypeAndRun(u"3x.3");
    EXPECT_EQ(baseline->GetText(), u"3.3");
}

TEST_F(ValidatingEditTest, TheRealRangeTransfersOnlyWhenAsked)
{
    FltRangeValidator range(10, 0.001);
    WCHAR text[32] = u"2.5";
    double value = 0;
    // Without voTransfer the answer is 0 bytes and the value stays untouched. With it each
    // direction answers 8, the size of a double, and tdSizeData asks for just that size.
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdGetData), 0u);
    EXPECT_EQ(value, 0.0);
    range.SetOption(owl::voTransfer);
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdGetData), 8u);
    EXPECT_EQ(value, 2.5);
    value = 3.3;
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdSetData), 8u);
    EXPECT_EQ(std::u16string(text), u"3.3");
    EXPECT_EQ(range.Transfer(text, &value, owl::TTransferDirection::tdSizeData), 8u);
}

TEST_F(ValidatingEditTest, WithoutAProviderTheValidatorsTellTheirBasesMessage)
{
    // This local validator hides the fixture's edit of the same name for the rest of the test.
    VYRControls::LongRangeValidatorErrProv days(1, 30, nullptr);
    VYRControls::FltRangeValidatorErrProv volts(10, 0.001, nullptr);
    // The answers are queued before the calls and in the same order, since each box is modal and
    // takes the next one along with the text it must show.
    ModalScript::QueueAnswer(IDOK, u"Value is not in the range 1 to 30.");
    ModalScript::QueueAnswer(IDOK, u"Enter a value between 0.001 and 10.");
    days.Error(nullptr);
    ::SetFocus(baseline->GetHandle());
    // Error gets no owner window, so the focus is set first to give the box an active window to
    // belong to.
    volts.Error(nullptr);
    const std::vector<ModalScript::Moment> told = ModalScript::Recorded();
    ASSERT_EQ(told.size(), 2u);
    // The two bases differ in style as well as wording: the whole-number box is a plain error, the
    // real one is task modal with an exclamation mark.
    EXPECT_EQ(told[0].style, MB_ICONERROR | MB_OK);
    EXPECT_EQ(told[1].style, MB_TASKMODAL | MB_ICONEXCLAMATION);
    EXPECT_EQ(told[1].owner, frame->GetHandle()) << "the active window";
    EXPECT_FALSE(marker->IsWindowVisible());
}

TEST_F(ValidatingEditTest, WithAProviderTheValidatorsFillAndShowIt)
{
    struct Case {
        std::function<void()> report;
        std::u16string content;
    };
    // Each validator is made only when its report runs and calls Error directly, with no edit
    // involved. The last case shows limits written with at most six significant digits: 1234567
    // becomes 1.23457e+06.
    const Case cases[] = {
        {[this] { VYRControls::LongRangeValidatorErrProv(1, 30, marker).Error(nullptr); },
         u"Enter a value between 1 and 30."},
        {[this] { VYRControls::FltRangeValidatorErrProv(10, 0.001, marker).Error(nullptr); },
         u"Enter a value between 0.001 and 10."},
        {[this] { VYRControls::FltRangeValidatorErrProv(1234567, 0.0000001234, marker).Error(nullptr); },
         u"Enter a value between 1.234e-07 and 1.23457e+06."},
    };
    for (const Case& c : cases) {
        // Hidden again each time, so that being visible is the work of this report and not of the
        // one before.
        marker->ShowWindow(SW_HIDE);
        c.report();
        EXPECT_EQ(std::u16string(marker->mTitle.View()), u"Value Out of Range");
        EXPECT_EQ(std::u16string(marker->mContent.View()), c.content);
        EXPECT_TRUE(marker->IsWindowVisible());
    }
}

TEST_F(ValidatingEditTest, ALinkedEditReportsInTheMarkerWhileTypingAndNeverInAMessageBox)
{
    days->SetValidator(new VYRControls::VYRRangeValidator(1, 30));
    // Linking swaps the edit's validator for one that knows the marker and copies the limits
    // across, so the range has to be set before this call.
    days->SetErrorProvider(marker);
    auto* linked = dynamic_cast<VYRControls::LongRangeValidatorErrProv*>(days->GetValidator());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->GetMin(), 1) << "the range of the validator before";
    EXPECT_EQ(linked->GetMax(), 30);

    ::SetFocus(days->GetHandle());
    TypeAndRun(u"0");
    EXPECT_TRUE(marker->IsWindowVisible());
    EXPECT_EQ(std::u16string(marker->mContent.View()), u"Enter a value between 1 and 30.");
    // The backspace removes the 0 and 7 is in range, so the marker is hidden and its text emptied.
    // A second 7 then makes 77, above 30.
    TypeAndRun(u"\b7");
    EXPECT_FALSE(marker->IsWindowVisible());
    EXPECT_TRUE(marker->mTitle.IsEmpty());
    TypeAndRun(u"7");
    EXPECT_TRUE(marker->IsWindowVisible()) << "77";
    ::SetFocus(baseline->GetHandle());
    // Losing the focus may leave work in the queue, so it is run before checking that no box was
    // asked for.
    EventQueue::RunDue();
    EXPECT_TRUE(ModalScript::Recorded().empty()) << "leaving it invalid asks nothing";

    // Unlinking swaps the validator once more, so it is fetched anew instead of using the earlier
    // pointer.
    days->SetErrorProvider(nullptr);
    EXPECT_EQ(dynamic_cast<VYRControls::LongRangeValidatorErrProv*>(days->GetValidator()), nullptr);
    ASSERT_NE(dynamic_cast<VYRControls::VYRRangeValidator*>(days->GetValidator()), nullptr);
    // The edit still holds 77. Now leaving it must open the box, and the text naming 1 to 30 shows
    // that the range came through both swaps.
    ModalScript::QueueAnswer(IDOK, u"Value is not in the range 1 to 30.");
    ::SetFocus(days->GetHandle());
    ::SetFocus(baseline->GetHandle());
    EventQueue::RunDue();
    EXPECT_EQ(ModalScript::Recorded().size(), 1u) << "unlinked, it is OWL's edit again";
}

TEST_F(ValidatingEditTest, ARealEditKeepsItsRangeWhenAProviderIsLinked)
{
    baseline->SetValidator(new FltRangeValidator(10, 0.001));
    baseline->SetErrorProvider(marker);
    auto* linked = dynamic_cast<VYRControls::FltRangeValidatorErrProv*>(baseline->GetValidator());
    ASSERT_NE(linked, nullptr);
    EXPECT_EQ(linked->mMin, 0.001);
    EXPECT_EQ(linked->mMax, 10);
    // These two never get a validator, so linking has to make one with default limits. They have
    // no windows of their own and leave scope before TearDown destroys the frame.
    IntEdit unranged(frame.get(), kDays);
    DoubleEdit unrangedReal(frame.get(), kBaseline);
    unranged.SetErrorProvider(marker);
    unrangedReal.SetErrorProvider(marker);
    const auto* whole = dynamic_cast<owl::TRangeValidator*>(unranged.GetValidator());
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->GetMin(), 0);
    EXPECT_EQ(whole->GetMax(), 2147483647);
    const auto* real = dynamic_cast<FltRangeValidator*>(unrangedReal.GetValidator());
    ASSERT_NE(real, nullptr);
    // The default lower limit of a real edit is a tiny positive number, not a negative one.
    EXPECT_EQ(real->mMin, 2.2250738585072014e-308);
}

} // namespace

namespace {

// Runs the same fixture under a user locale whose decimal separator is a comma.
class CommaDecimalsTest : public ValidatingEditTest {
protected:
    void SetUp() override
    {
        UserLocaleProfile profile = CommaProfile();
        SetUserLocaleProfile(profile);
        // Reset after the profile changes, so that LocaleInfo does not go on with the earlier
        // locale. This comes before the base SetUp, so the edits are made under the comma profile.
        LocaleInfo::ResetForTesting();
        ValidatingEditTest::SetUp();
    }
    void TearDown() override
    {
        // The reverse order: the frame goes while the comma profile still holds, then the profile
        // and LocaleInfo are put back for the tests that follow.
        ValidatingEditTest::TearDown();
        ResetUserLocaleProfile();
        LocaleInfo::ResetForTesting();
    }
};

TEST_F(CommaDecimalsTest, TheRealFieldTakesAndShowsTheUsersDecimalSeparator)
{
    FltRangeValidator range(10, 0.001);
    // The cast is needed because IsValidInput takes a writable string. The literal must not be
    // changed, so this works only with input the filter leaves as it is.
    EXPECT_TRUE(range.IsValidInput(const_cast<LPWSTR>(u"3,3"), false));
    EXPECT_FALSE(range.IsValidInput(const_cast<LPWSTR>(u"3.3"), false));
    baseline->SetValue(3.3);
    // Typing and showing must agree on the separator, or the edit's own text would be refused by
    // its filter.
    EXPECT_EQ(baseline->GetText(), u"3,3");
}

} // namespace
