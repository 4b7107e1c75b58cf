// The time edits: which typed texts pass, how clock text reads and how values show in each
// unit, what the edit does when the user leaves it, the messages in its marker and what its
// parent hears; with the user's separators varied.
#include "ControlTestFrame.h"

#include "base/LocaleInfo.h"
#include "controls/ErrorProvider.h"
#include "controls/STimeEdit.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/Locale.h"
#include "platform/win32/NotifyHeader.h"
#include "tests/support/CommaProfile.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VYRTimeUnitCtrl::STimeEdit;

// Runs a time edit inside a frame with an error marker and a second edit that serves to take the
// focus away. Text arrives through the simulated keyboard or SetValue, and the tests then look at
// the edit's text, the value or status it reports, the marker's title and content, and the
// WM_NOTIFY messages the frame has recorded. The user's separators are process-wide, so the
// fixture that changes them does so before its windows exist and restores them after they are
// gone. One further test covers the plain display control without the fixture.
constexpr int kEdit = 1094;
constexpr int kMarker = 1150;
constexpr int kOther = 1096;

// Used for failure messages. Each UTF-16 unit is cut down to one char, which is enough for the
// ASCII texts of these tests.
std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// A copy of the notification's header, since the pointer that comes with WM_NOTIFY is good just
// while the message is handled.
struct Heard {
    UINT code;
    UINT_PTR id;
    HWND from;
};

// Keeps what its children tell it by WM_NOTIFY.
class TNotifiedFrame : public TControlTestFrame {
public:
    using TControlTestFrame::TControlTestFrame;
    std::vector<Heard> heard;

    // The codes in order of arrival, so that one comparison checks both which messages came and
    // their sequence.
    std::vector<UINT> Codes() const
    {
        std::vector<UINT> codes;
        for (const Heard& h : heard)
            codes.push_back(h.code);
        return codes;
    }

protected:
    // The message is recorded and then still passed to the base class, so the frame behaves as it
    // would without the recording.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            heard.push_back({header->code, header->idFrom, header->hwndFrom});
        }
        return TControlTestFrame::WindowProc(message, wParam, lParam);
    }
};

class TimeEditTest : public ControlTestBase {
protected:
    // The edit and the marker bind to the template children by id. The edit takes ownership of the
    // marker, and the frame that of the edit, so the two raw pointers last as long as the frame.
    void SetUp() override
    {
        ControlTestBase::SetUp();
        PlatformKeyboard::Reset();
        frame = std::make_unique<TNotifiedFrame>(std::vector<TemplateChild>{
            {WC_EDITW, kEdit, {10, 10, 90, 30}, ES_AUTOHSCROLL | WS_TABSTOP},
            {WC_STATICW, kMarker, {94, 12, 106, 23}},
            {WC_EDITW, kOther, {120, 10, 200, 30}, ES_AUTOHSCROLL | WS_TABSTOP},
        });
        edit = new STimeEdit(frame.get(), kEdit, std::make_unique<VYRControls::ErrorProvider>(frame.get(), kMarker));
        // The limits are in seconds. The lower one lies just under 1, so a value of 1 that came
        // out a little low still passes. The upper one is seven days: 7 * 86400 = 604800.
        edit->mMinimum = 0.999999999;
        edit->mMaximum = 604800;
        edit->mWholeSeconds = true;
        ASSERT_TRUE(frame->Create());
        marker = edit->GetErrorProvider();
        // Each test starts with the marker hidden, so a visible one is the result of what the test
        // did.
        marker->ShowWindow(SW_HIDE);
    }
    // The frame is destroyed before the keyboard is reset and the base cleans up, which takes the
    // edit and its marker away first.
    void TearDown() override
    {
        frame.reset();
        PlatformKeyboard::Reset();
        ControlTestBase::TearDown();
    }

    static void Type(std::u16string_view text)
    {
        PlatformKeyboard::Type(text);
        EventQueue::RunDue();
    }
    // Types the text into the emptied edit and moves the focus away.
    void TypeAndLeave(std::u16string_view text)
    {
        ::SetFocus(edit->GetHandle());
        // Emptying the edit counts as a change of its own, so the parent hears of it before the
        // first typed character.
        edit->SetText(u"");
        Type(text);
        ::SetFocus(GetDlgItem(frame->GetHandle(), kOther));
        EventQueue::RunDue();
    }
    std::u16string MarkerTitle() const { return std::u16string(marker->mTitle.View()); }
    std::u16string MarkerContent() const { return std::u16string(marker->mContent.View()); }

    std::unique_ptr<TNotifiedFrame> frame;
    STimeEdit* edit = nullptr; // a child of the frame
    VYRControls::ErrorProvider* marker = nullptr;
};

// At most three fields parted by colons are accepted, with one decimal sign in the last.
// Incomplete input such as a lone minus sign or an empty first field passes, so a user can be
// halfway through typing without an error. Exponents are refused, although they are numbers to
// most parsers.
TEST_F(TimeEditTest, TypedTextMustHaveTheFormOfATime)
{
    struct Case {
        const char16_t* text;
        std::int32_t status;
    };
    const Case cases[] = {
        {u"", kTimeValueNoText},      {u"abc", kTimeValueBadText},     {u"1e3", kTimeValueBadText},
        {u"--5", kTimeValueBadText},  {u"1:2:3:4", kTimeValueBadText}, {u"1.2.3", kTimeValueBadText},
        {u"2.5.", kTimeValueBadText}, {u"-", kTimeValueValid},         {u"25", kTimeValueValid},
        {u"2.5", kTimeValueValid},    {u".5", kTimeValueValid},        {u"2:03", kTimeValueValid},
        {u"2:03.5", kTimeValueValid}, {u"1:02:03.5", kTimeValueValid}, {u"-1:02:03", kTimeValueValid},
        {u"-2.5", kTimeValueValid},   {u":30", kTimeValueValid},
    };
    for (const Case& c : cases) {
        const TimeValidationResult result = edit->MatchTimePatterns(c.text);
        EXPECT_EQ(result.status, c.status) << Narrow(c.text);
        EXPECT_EQ(result.ok, c.status == kTimeValueValid) << Narrow(c.text);
    }
}

TEST_F(TimeEditTest, ClockTextReadsFromTheRight)
{
    struct Case {
        const char16_t* text;
        double seconds;
    };
    const Case cases[] = {
        {u"1:02:03.5", 3723.5},
        {u"-1:30", -90},
        {u":30", 30},
        {u"90:00", 5400},
        {u"1:", 60},
        {u"5", 5},
        {u"", 0},
        {u"x", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(edit->ParseClockText(c.text), c.seconds) << Narrow(c.text);
}

// Each value is read back from the shown text, so rounding in the display carries over: 2.5 whole
// seconds show as 3 and come back as 3. In minutes and seconds nothing spills into hours, so 4000
// s is 66 * 60 + 40. The unknown unit 9 shows 0 but is kept as the unit.
TEST_F(TimeEditTest, AValueShowsInTheFormOfItsUnit)
{
    struct Case {
        double number; // in the unit; seconds for the clock units
        std::int32_t unit;
        std::u16string shown;
        double seconds; // what GetValue reads back
    };
    const Case cases[] = {
        {300, kTimeUnitClockHourMinSec, u"0:05:00.0", 300},
        {300, kTimeUnitClockMinSec, u"5:00.0", 300},
        {4000, kTimeUnitClockMinSec, u"66:40.0", 4000},
        {-3723.5, kTimeUnitClockHourMinSec, u"-1:02:03.5", -3723.5},
        {3.9999996, kTimeUnitClockMinSec, u"0:04.0", 4},
        {300, kTimeUnitSeconds, u"300", 300},
        {2.5, kTimeUnitSeconds, u"3", 3},
        {5, kTimeUnitMinutes, u"5.0", 300},
        {2.25, kTimeUnitHours, u"2.25", 8100},
        {1500, kTimeUnitMilliseconds, u"1500.0", 1.5},
        {5e9, kTimeUnitSeconds, u"5000000000", 5e9},
        {7, 9, u"0", 0},
    };
    for (const Case& c : cases) {
        edit->SetValue(TimeUnitsValue(c.number, c.unit));
        EXPECT_EQ(edit->GetText(), c.shown) << c.number << " in unit " << c.unit;
        const TimeUnitsValue read = edit->GetValue();
        EXPECT_NEAR(read.mSeconds, c.seconds, 1e-6) << Narrow(c.shown);
        EXPECT_EQ(read.mUnit, c.unit);
    }

    // The rounding of plain seconds comes from this flag; without it the fraction stays.
    edit->mWholeSeconds = false;
    edit->SetValue(TimeUnitsValue(2.5, kTimeUnitSeconds));
    EXPECT_EQ(edit->GetText(), u"2.5");
}

// The value carries a status and the original text beside its number. When the status is not valid
// the text is shown instead of the number 0, so a wrong entry survives being stored and handed
// back.
TEST_F(TimeEditTest, AnInvalidValueHandedInShowsAsTypedWithItsMessage)
{
    edit->SetValue(TimeUnitsValue(0, kTimeUnitMinutes, kTimeValueBadText, VYR::String(u"1x")));
    EXPECT_EQ(edit->GetText(), u"1x");
    EXPECT_TRUE(marker->IsWindowVisible());
    EXPECT_EQ(MarkerTitle(), u"Invalid Time Value");
    EXPECT_EQ(MarkerContent(), u"Verify that the time value is in the correct format.");

    edit->SetValue(TimeUnitsValue(5, kTimeUnitMinutes));
    EXPECT_FALSE(marker->IsWindowVisible()) << "a valid text hides the marker";
    EXPECT_TRUE(marker->mTitle.IsEmpty());
}

// On leaving, the text is rewritten with its tenths, but a clock text typed under a plain unit
// keeps its clock form: 90:00 under minutes becomes 90:00.0 and not a decimal number. Whole
// seconds round 2.5 to 3.
TEST_F(TimeEditTest, LeavingTheEditShowsTheValueInTheFormTyped)
{
    struct Case {
        std::int32_t unit;
        const char16_t* typed;
        std::u16string shown;
    };
    const Case cases[] = {
        {kTimeUnitSeconds, u"2.5", u"3"},
        {kTimeUnitMinutes, u"2.5", u"2.5"},
        {kTimeUnitMinutes, u"90:00", u"90:00.0"},
        {kTimeUnitMinutes, u"1:30:00", u"1:30:00.0"},
        {kTimeUnitClockHourMinSec, u"0:5", u"0:05.0"},
    };
    for (const Case& c : cases) {
        // Starting each case from a fresh value keeps the form typed in the case before from
        // having an effect.
        edit->SetValue(TimeUnitsValue(1, c.unit));
        TypeAndLeave(c.typed);
        EXPECT_EQ(edit->GetText(), c.shown) << Narrow(c.typed);
    }
}

TEST_F(TimeEditTest, TheParentHearsFocusChangesAndEveryChange)
{
    edit->SetValue(TimeUnitsValue(300, kTimeUnitSeconds));
    // SetValue may have sent messages of its own, so the list is emptied to count from here.
    frame->heard.clear();
    TypeAndLeave(u"45");
    // Gaining the focus, emptying, two characters, leaving.
    EXPECT_EQ(frame->Codes(), (std::vector<UINT>{7, 78, 78, 78, 8}));
    for (const Heard& h : frame->heard) {
        EXPECT_EQ(h.id, static_cast<UINT_PTR>(kEdit));
        EXPECT_EQ(h.from, edit->GetHandle());
    }

    frame->heard.clear();
    // The flag silences the change message 78, but gaining the focus is still reported as 7.
    edit->mSuppressNotify = true;
    ::SetFocus(edit->GetHandle());
    Type(u"1");
    EXPECT_EQ(frame->Codes(), (std::vector<UINT>{7}));
}

// The return key becomes a message with code 512 and an empty sender, while the text is left
// alone. No change message may come with it, which is why the size of the list is checked first.
TEST_F(TimeEditTest, EnterTellsTheParentAndTypesNothing)
{
    edit->SetValue(TimeUnitsValue(300, kTimeUnitSeconds));
    ::SetFocus(edit->GetHandle());
    frame->heard.clear();
    Type(u"\r");
    ASSERT_EQ(frame->heard.size(), 1u);
    EXPECT_EQ(frame->heard[0].code, 512u);
    EXPECT_EQ(frame->heard[0].from, nullptr) << "for the parent's own table";
    EXPECT_EQ(edit->GetText(), u"300");

    edit->mBlockLetters = true;
    // The caret goes behind 300, so the digit is appended. The letters a and b are dropped on the
    // way, leaving 3007.
    edit->SetSelection(3, 3);
    Type(u"ab7");
    EXPECT_EQ(edit->GetText(), u"3007");
}

TEST_F(TimeEditTest, TheMarkerTellsWhatIsWrong)
{
    edit->SetValue(TimeUnitsValue(300, kTimeUnitSeconds));
    ::SetFocus(edit->GetHandle());
    // Emptying the edit from code is enough to bring up the marker; no key and no loss of focus is
    // needed.
    edit->SetText(u"");
    EXPECT_TRUE(marker->IsWindowVisible());
    EXPECT_EQ(MarkerTitle(), u"No Time Value Supplied");
    EXPECT_EQ(MarkerContent(), u"Enter an appropriate time value.");

    struct Case {
        const char16_t* typed;
        std::int32_t status;
        std::u16string title;
    };
    const Case cases[] = {
        {u"0.5", kTimeValueBelowMinimum, u"Time Value Is Out Of Range"},
        {u"700000", kTimeValueAboveMaximum, u"Time Value Is Out Of Range"},
    };
    for (const Case& c : cases) {
        TypeAndLeave(c.typed);
        // 0.5 lies under the lower limit and 700000 over the upper one. Neither text is rounded or
        // reformatted on leaving, so the user sees what was typed: 0.5 does not turn into 1.
        EXPECT_EQ(edit->Validate().status, c.status) << Narrow(c.typed);
        EXPECT_TRUE(marker->IsWindowVisible());
        EXPECT_EQ(MarkerTitle(), c.title);
        // The lower limit is shown rounded to 1, and the upper one with the user's thousands
        // separator.
        EXPECT_EQ(MarkerContent(), u"Enter a time in the range 1 - 604,800\nseconds, or select a different unit.");
        EXPECT_EQ(edit->GetText(), c.typed) << "an invalid text stays as typed";
    }

    // Typing does not check the range; a disabled edit keeps its marker hidden.
    ::SetFocus(edit->GetHandle());
    // Six backspaces remove the 700000 left by the last case, and the 1 typed after them gives an
    // acceptable text.
    Type(u"\b\b\b\b\b\b1");
    EXPECT_FALSE(marker->IsWindowVisible());
    edit->EnableWindow(false);
    // The message is stored although the marker stays out of sight, so the title can be checked
    // while the window is hidden.
    edit->ShowError(kTimeValueBadText);
    EXPECT_FALSE(marker->IsWindowVisible());
    EXPECT_EQ(MarkerTitle(), u"Invalid Time Value");
}

// Clock forms pad the hours, and minutes and seconds switch to the hour form at 3723 s. The
// resolution sets the decimals: 0.001 gives three, 0.5 gives one, 2 gives none. A decimal number
// is rounded, 2.5 to 3, while the clock form with resolution 1 cuts 3723.9 down to 01:02:03. A
// value as large as 1e39 shows as empty.
TEST(TimeDisplayTest, ThePlainControlPadsHoursAndTakesItsResolution)
{
    // There is no fixture here to clear away windows from earlier tests, so the test does it
    // itself at both ends.
    PlatformWindows::DestroyAllWindows();
    TControlTestFrame frame({{WC_EDITW, 1, {0, 0, 100, 20}}});
    auto* display = new VYRTimeGUI::TSSTimeControl(&frame, 1);
    ASSERT_TRUE(frame.Create());
    display->mReady = true;
    struct Case {
        VYRTimeGUI::TTimeDisplayMode mode;
        double value;
        double resolution;
        std::u16string shown;
    };
    const Case cases[] = {
        {VYRTimeGUI::kDisplayHms, 3723.5, 0, u"01:02:03.5"}, {VYRTimeGUI::kDisplayMs, 90, 0, u"1:30.0"},
        {VYRTimeGUI::kDisplayMs, 3723, 0, u"01:02:03.0"},    {VYRTimeGUI::kDisplayDecimal, 2.5, 0.001, u"2.500"},
        {VYRTimeGUI::kDisplayDecimal, 2.5, 0.5, u"2.5"},     {VYRTimeGUI::kDisplayDecimal, 2.5, 2, u"3"},
        {VYRTimeGUI::kDisplayDecimal, 1e39, 0, u""},         {VYRTimeGUI::kDisplayInteger, -2.5, 0, u"-3"},
        {VYRTimeGUI::kDisplayHms, 3723.9, 1, u"01:02:03"},
    };
    for (const Case& c : cases) {
        display->mDisplayMode = c.mode;
        display->SetValue(c.value, c.resolution);
        EXPECT_EQ(display->GetText(), c.shown) << c.value << " " << c.resolution;
    }
    display->mDisplayMode = VYRTimeGUI::kDisplayMs;
    display->SetText(u"1:30");
    EXPECT_EQ(display->ParseText(), 90);
    display->mDisplayMode = VYRTimeGUI::kDisplayDecimal;
    // The text is still 1:30 from above; the mode alone decides whether it reads as 90 or as 1.
    EXPECT_EQ(display->ParseText(), 1) << "a plain number stops at the separator";
    PlatformWindows::DestroyAllWindows();
}

// A user whose decimal sign is ',' and whose time separator is '.'.
class OtherSeparatorsTest : public TimeEditTest {
protected:
    // The profile is in place and the cached locale data dropped before the base fixture creates
    // the edit, so that the edit works with these separators from the start.
    void SetUp() override
    {
        UserLocaleProfile profile = CommaProfile();
        profile.timeSeparator = u".";
        SetUserLocaleProfile(profile);
        LocaleInfo::ResetForTesting();
        TimeEditTest::SetUp();
    }
    // The reverse order: the windows go first, then the profile, then the cached data that was
    // read from it.
    void TearDown() override
    {
        TimeEditTest::TearDown();
        ResetUserLocaleProfile();
        LocaleInfo::ResetForTesting();
    }
};

// With the dot as time separator and the comma as decimal sign, 1.30 is one minute thirty and not
// a fraction, and the usual 1:30 no longer passes.
TEST_F(OtherSeparatorsTest, TheUsersSeparatorsAreReadAndShown)
{
    edit->SetValue(TimeUnitsValue(2.5, kTimeUnitMinutes));
    EXPECT_EQ(edit->GetText(), u"2,5");
    edit->SetValue(TimeUnitsValue(90.5, kTimeUnitClockMinSec));
    EXPECT_EQ(edit->GetText(), u"1.30,5");
    EXPECT_EQ(edit->GetValue().mSeconds, 90.5);
    EXPECT_TRUE(edit->MatchTimePatterns(u"1.02.03,5").ok);
    EXPECT_FALSE(edit->MatchTimePatterns(u"1:30").ok);

    edit->SetValue(TimeUnitsValue(1, kTimeUnitMinutes));
    TypeAndLeave(u"1.30");
    EXPECT_EQ(edit->GetText(), u"1.30,0");
    TypeAndLeave(u"700000");
    // The dot here is the thousands separator of the profile, the same character as its time
    // separator.
    EXPECT_EQ(MarkerContent(), u"Enter a time in the range 1 - 604.800\nseconds, or select a different unit.");
}

} // namespace
