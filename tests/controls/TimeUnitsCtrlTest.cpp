// The unit combo with its time edit: the units it lists, how a value shows in its unit and
// reads back in seconds, what switching units does to the number, how a text that does not suit
// the unit is shown, and the small dialog controls beside it.
#include "ControlTestFrame.h"
#include "tests/support/BesideTestProgram.h"

#include "controls/ErrorProvider.h"
#include "controls/ModuleFonts.h"
#include "controls/StringEdit.h"
#include "controls/TimeUnitsCtrl.h"
#include "controls/TwoStateCheckBox.h"
#include "platform/win32/ComboBox.h"
#include "platform/win32/EditControl.h"
#include "platform/win32/KeyboardInput.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowSnapshot.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using VYRTimeUnitCtrl::STimeEdit;
using VYRTimeUnitCtrl::TimeUnitsCtrl;

// Puts a unit combo and its time edit into a frame and plays the user: picking units, typing
// numbers, moving the mouse. Make builds the whole group from a starting value and may be called
// again within a test to start over. Picking a unit goes through the frame as a command message,
// upon which the combo rewrites the edit's text; the tests then compare the shown text, the value
// in seconds, the marker and the messages the frame recorded. Values given to the combo are in
// seconds whatever their unit, unlike those given straight to the edit.
constexpr int kEdit = 1094;
constexpr int kCombo = 1110;
constexpr int kMarker = 1150;
constexpr int kOther = 1096;

// For failure messages with ASCII texts; other characters would be cut to one char.
std::string Narrow(std::u16string_view text)
{
    return std::string(text.begin(), text.end());
}

// Keeps the WM_NOTIFY codes and ids that its children send.
class TNotifiedFrame : public TControlTestFrame {
public:
    using TControlTestFrame::TControlTestFrame;
    std::vector<std::pair<UINT, UINT_PTR>> heard;

protected:
    // Code and id are copied out at once, because the header belongs to the sender. The base class
    // still gets the message.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_NOTIFY) {
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            heard.emplace_back(header->code, header->idFrom);
        }
        return TControlTestFrame::WindowProc(message, wParam, lParam);
    }
};

class TimeUnitsCtrlTest : public ControlTestBase {
protected:
    void SetUp() override
    {
        ControlTestBase::SetUp();
        PlatformKeyboard::Reset();
    }
    // Destroying the frame takes the combo, its edit and the marker along, before the keyboard and
    // the base fixture are reset.
    void TearDown() override
    {
        frame.reset();
        PlatformKeyboard::Reset();
        ControlTestBase::TearDown();
    }

    // The settings dialog's recording time: 0.999999999 s to seven days, whole seconds.
    void Make(const TimeUnitsValue& value, std::int32_t firstUnit = kTimeUnitSeconds, std::int32_t options = 0)
    {
        // On a repeated call the new frame replaces the old one, and with it all controls of the
        // old group. Pointers to the former combo, edit or marker are dead from then on.
        frame = std::make_unique<TNotifiedFrame>(std::vector<TemplateChild>{
            {WC_EDITW, kEdit, {10, 10, 90, 32}, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
            {WC_STATICW, kMarker, {94, 14, 106, 25}},
            {WC_COMBOBOXW, kCombo, {110, 10, 200, 120}, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP},
            {WC_EDITW, kOther, {210, 10, 290, 32}, ES_AUTOHSCROLL | WS_TABSTOP | WS_BORDER},
        });
        // Ownership runs in a chain: the edit takes the marker, the combo takes the edit, and the
        // frame holds the combo. The edit's settings are therefore made before it is moved into
        // the combo.
        auto marker = std::make_unique<VYRControls::ErrorProvider>(frame.get(), kMarker);
        auto edit = std::make_unique<STimeEdit>(frame.get(), kEdit, std::move(marker));
        edit->mWholeSeconds = true;
        combo = new TimeUnitsCtrl(frame.get(), kCombo, std::move(edit), value, 0.999999999, 604800);
        // Set before the windows are created, so that the list is filled from this unit on and its
        // positions match.
        combo->mFirstUnit = firstUnit;
        combo->mOptions = options;
        ASSERT_TRUE(frame->Create());
        EventQueue::RunDue();
    }
    STimeEdit* Edit() const { return combo->GetEdit(); }
    VYRControls::ErrorProvider* Marker() const { return Edit()->GetErrorProvider(); }
    std::u16string Shown() const { return Edit()->GetText(); }
    // The user picks the unit in the list: the combo box selects it and tells its parent.
    void Pick(std::int32_t unit)
    {
        // A position in the list is the unit less the first listed one, so minutes are at position
        // 1 when the list starts with seconds. Selecting from code sends no CBN_SELCHANGE, so the
        // message a user's choice would cause is sent by hand.
        combo->SetSelIndex(unit - combo->mFirstUnit);
        SendMessageW(frame->GetHandle(), WM_COMMAND, MAKEWPARAM(kCombo, CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(combo->GetHandle()));
        EventQueue::RunDue();
    }
    // Unlike leaving the field, this keeps the focus in the edit, so the text stays as typed and
    // is not rewritten with tenths.
    void Retype(std::u16string_view text)
    {
        ::SetFocus(Edit()->GetHandle());
        Edit()->SetText(u"");
        PlatformKeyboard::Type(text);
        EventQueue::RunDue();
    }

    // Visible balloons that tell of a text not suiting the unit.
    static int MismatchBalloons()
    {
        // Balloons are top-level windows, so they are found by going through those and comparing
        // titles. The counter reaches the callback through the LPARAM, as a plain function pointer
        // can capture nothing. The title has 41 characters and fits the buffer of 64, so it is not
        // cut off.
        int count = 0;
        EnumWindows(
            [](HWND window, LPARAM found) {
                WCHAR text[64] = {};
                GetWindowTextW(window, text, 64);
                if (IsWindowVisible(window) && std::u16string(text) == u"Value Not Compatible With Selected Format")
                    ++*reinterpret_cast<int*>(found);
                return TRUE;
            },
            reinterpret_cast<LPARAM>(&count));
        return count;
    }

    std::unique_ptr<TNotifiedFrame> frame;
    TimeUnitsCtrl* combo = nullptr; // a child of the frame
};

// The list starts at seconds here, so the two smaller units are missing from it; their names are
// asked for directly.
TEST_F(TimeUnitsCtrlTest, TheListNamesTheUnitsWithTheUsersTimeSeparator)
{
    Make(TimeUnitsValue(300, kTimeUnitSeconds));
    std::vector<std::u16string> names;
    for (int i = 0; i < combo->GetCount(); ++i)
        names.push_back(combo->GetString(i));
    EXPECT_EQ(names, (std::vector<std::u16string>{u"s", u"minutes", u"hours", u"m:ss", u"h:mm:ss"}));
    EXPECT_EQ(std::u16string(TimeUnitsCtrl::UnitName(kTimeUnitMicroseconds).View()), u"\u00B5s");
    EXPECT_EQ(std::u16string(TimeUnitsCtrl::UnitName(kTimeUnitMilliseconds).View()), u"ms");
}

// The number is in seconds and is converted for display: 300 in minutes shows 5.0. A unit the list
// does not have is moved to its nearest end: microseconds become seconds, the first entry, and the
// unknown unit 11 becomes the last one, hours with minutes and seconds.
TEST_F(TimeUnitsCtrlTest, AValueShowsInItsUnitAndReadsBackInSeconds)
{
    struct Case {
        TimeUnitsValue value;
        int selected;
        std::u16string shown;
        double seconds;
        std::int32_t unit;
    };
    const Case cases[] = {
        {TimeUnitsValue(300, kTimeUnitMinutes), 1, u"5.0", 300, kTimeUnitMinutes},
        {TimeUnitsValue(300, kTimeUnitMicroseconds), 0, u"300", 300, kTimeUnitSeconds},
        {TimeUnitsValue(5400, kTimeUnitClockMinSec), 3, u"90:00.0", 5400, kTimeUnitClockMinSec},
        {TimeUnitsValue(7200, kTimeUnitHours), 2, u"2.0", 7200, kTimeUnitHours},
        {TimeUnitsValue(300, 11), 4, u"0:05:00.0", 300, kTimeUnitClockHourMinSec},
    };
    for (const Case& c : cases) {
        Make(c.value);
        EXPECT_EQ(combo->GetSelIndex(), c.selected) << "made with unit " << c.value.mUnit;
        EXPECT_EQ(Shown(), c.shown);
        const TimeUnitsValue read = combo->GetValue();
        EXPECT_NEAR(read.mSeconds, c.seconds, 1e-9) << Narrow(c.shown);
        EXPECT_EQ(read.mUnit, c.unit);
        EXPECT_EQ(read.mStatus, kTimeValueValid);
        EXPECT_EQ(std::u16string(read.mText.View()), c.shown);

        // Handed in later, the same value shows the same.
        combo->SetValue(TimeUnitsValue(1, kTimeUnitSeconds));
        combo->SetValue(c.value);
        EXPECT_EQ(combo->GetSelIndex(), c.selected);
        EXPECT_EQ(Shown(), c.shown);
    }
}

// Between plain units the number stays and its meaning changes: 90.0 minutes become 90.0 hours, or
// 324000 s. To or from a clock unit the time stays and the number is converted. A result that is
// too large is replaced by 10000 of the new unit: 2 s would be 2,000,000 microseconds and shows
// 10000.0, while 0.5 s gives 500,000 and is kept.
TEST_F(TimeUnitsCtrlTest, SwitchingUnitsConvertsOnlyBetweenClockAndPlainUnits)
{
    struct Step {
        std::int32_t to;
        std::u16string shown;
        double seconds;
    };
    struct Case {
        std::int32_t firstUnit;
        std::int32_t unit;
        const char16_t* typed;
        std::vector<Step> steps;
    };
    const Case cases[] = {
        {kTimeUnitSeconds,
         kTimeUnitMinutes,
         u"90",
         {{kTimeUnitClockMinSec, u"90:00.0", 5400},
          {kTimeUnitMinutes, u"90.0", 5400},
          {kTimeUnitHours, u"90.0", 324000}}},
        {kTimeUnitSeconds, kTimeUnitSeconds, u"5", {{kTimeUnitMinutes, u"5.0", 300}}},
        {kTimeUnitSeconds, kTimeUnitClockMinSec, u"2:30", {{kTimeUnitSeconds, u"150", 150}}},
        {kTimeUnitSeconds, kTimeUnitHours, u"20000", {{kTimeUnitClockHourMinSec, u"10000:00:00.0", 36000000}}},
        {kTimeUnitMicroseconds, kTimeUnitClockMinSec, u"0:02", {{kTimeUnitMicroseconds, u"10000.0", 0.01}}},
        {kTimeUnitMicroseconds, kTimeUnitClockMinSec, u"0:00.5", {{kTimeUnitMicroseconds, u"500000.0", 0.5}}},
        {kTimeUnitMicroseconds, kTimeUnitClockHourMinSec, u"1:00:01", {{kTimeUnitMilliseconds, u"10000.0", 10}}},
        {kTimeUnitMicroseconds, kTimeUnitMilliseconds, u"1500", {{kTimeUnitClockMinSec, u"0:01.5", 1.5}}},
    };
    for (const Case& c : cases) {
        Make(TimeUnitsValue(60, c.unit), c.firstUnit);
        Retype(c.typed);
        // The steps build on each other: each switch starts from the text the one before has left.
        for (const Step& step : c.steps) {
            Pick(step.to);
            EXPECT_EQ(Shown(), step.shown) << Narrow(c.typed) << " to unit " << step.to;
            EXPECT_NEAR(combo->GetValue().mSeconds, step.seconds, 1e-9) << Narrow(step.shown);
        }
    }
}

// The unit is changed by keyboard in the combo itself. The focus then moves to the edit with all
// three characters of 5.0 selected, so typing replaces the number.
TEST_F(TimeUnitsCtrlTest, AfterASwitchTheEditHasTheFocusAndTheParentHears)
{
    Make(TimeUnitsValue(300, kTimeUnitMinutes));
    ::SetFocus(combo->GetHandle());
    frame->heard.clear();
    PlatformKeyboard::Stroke(VK_DOWN); // to hours
    EventQueue::RunDue();
    EXPECT_EQ(combo->GetSelIndex(), 2);
    EXPECT_EQ(Shown(), u"5.0");
    EXPECT_EQ(GetFocus(), Edit()->GetHandle());
    int start = 0;
    int end = 0;
    Edit()->GetSelection(start, end);
    EXPECT_EQ(start, 0);
    EXPECT_EQ(end, 3);
    ASSERT_FALSE(frame->heard.empty());
    // The last message carries the combo's id and not the edit's, so the parent hears of the
    // change from the combo.
    EXPECT_EQ(frame->heard.back(), (std::pair<UINT, UINT_PTR>(78, kCombo)));
}

// Handed in in another unit than the combo was made with, a value converts from that unit.
TEST_F(TimeUnitsCtrlTest, ASwitchConvertsFromTheUnitLastHandedIn)
{
    Make(TimeUnitsValue(300, kTimeUnitMinutes));
    combo->SetValue(TimeUnitsValue(5400, kTimeUnitClockHourMinSec));
    // 5400 s are 1.5 hours. Had the combo still counted from minutes, the unit it was made with,
    // this would be a switch between plain units and no conversion would take place.
    Pick(kTimeUnitHours);
    EXPECT_EQ(Shown(), u"1.5");
    EXPECT_NEAR(combo->GetValue().mSeconds, 5400, 1e-9);
}

// The text 1:30 is a proper time but does not fit plain seconds. The value therefore carries the
// status and the raw text, which lets the owner store it and hand it back later without losing the
// entry.
TEST_F(TimeUnitsCtrlTest, ATextThatDoesNotSuitTheUnitIsKeptAndMarked)
{
    Make(TimeUnitsValue(300, kTimeUnitSeconds));
    Retype(u"1:30");
    const TimeUnitsValue read = combo->GetValue();
    EXPECT_EQ(read.mStatus, kTimeValueWrongUnit);
    EXPECT_EQ(std::u16string(read.mText.View()), u"1:30");
    EXPECT_TRUE(Marker()->IsWindowVisible());
    EXPECT_EQ(std::u16string(Marker()->mTitle.View()), u"Value Not Compatible With Selected Format");
    EXPECT_EQ(std::u16string(Marker()->mContent.View()), u"Select an appropriate format type from the list.");

    // Kept by the owner and handed back, it shows as typed with its message.
    Make(read);
    EXPECT_EQ(Shown(), u"1:30");
    EXPECT_TRUE(Marker()->IsWindowVisible());
    EXPECT_EQ(std::u16string(Marker()->mTitle.View()), u"Value Not Compatible With Selected Format");

    // The text did not change, but with a unit of minutes and seconds it now fits, so the status
    // turns valid.
    Pick(kTimeUnitClockMinSec);
    EXPECT_EQ(combo->GetValue().mStatus, kTimeValueValid);
    EXPECT_FALSE(Marker()->IsWindowVisible()) << "a valid entry clears the marker";
    EXPECT_TRUE(Marker()->mTitle.IsEmpty());

    Retype(u"2");
    EXPECT_EQ(combo->Validate().status, kTimeValueWrongUnit) << "a clock unit wants a time separator";
    Retype(u"");
    EXPECT_EQ(combo->Validate().status, kTimeValueNoText);
    // 99999 minutes are 5,999,940 s, well over the limit of 604800. The form fits the unit, so it
    // is the range that fails.
    Retype(u"99999:00");
    EXPECT_EQ(combo->Validate().status, kTimeValueAboveMaximum);
    EXPECT_TRUE(Marker()->IsWindowVisible()) << "the range failure stays shown";
    EXPECT_EQ(std::u16string(Marker()->mTitle.View()), u"Time Value Is Out Of Range");
}

TEST_F(TimeUnitsCtrlTest, AMismatchCanAlsoShowAsTheAlternateFontOrABalloon)
{
    Make(TimeUnitsValue(300, kTimeUnitSeconds), kTimeUnitSeconds, VYRTimeUnitCtrl::kShowMismatchFont);
    Retype(u"1:30");
    combo->Validate();
    EXPECT_FALSE(combo->mValid);
    // The font is changed on the combo, whose unit is what does not suit, and goes back to the
    // plain one when the text fits again.
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), VYR::AlternateFont());
    Retype(u"90");
    combo->Validate();
    EXPECT_TRUE(combo->mValid);
    EXPECT_EQ(reinterpret_cast<HFONT>(combo->SendMessage(WM_GETFONT)), VYR::PlainFont());

    Make(TimeUnitsValue(300, kTimeUnitSeconds), kTimeUnitSeconds, VYRTimeUnitCtrl::kShowMismatchBalloon);
    // Screen coordinates: the frame's origin at 100 plus a point inside the combo, which starts at
    // (110, 10).
    MoveTo(100 + 150, 100 + 15);
    EXPECT_EQ(MismatchBalloons(), 0) << "no balloon while the text suits";
    Retype(u"1:30");
    combo->Validate();
    // The mouse goes to a slightly different point, still over the combo, so that it gets a new
    // mouse message now that the text does not suit.
    MoveTo(100 + 160, 100 + 15);
    EXPECT_EQ(MismatchBalloons(), 1);
}

TEST_F(TimeUnitsCtrlTest, EnablingAnInvalidEntryShowsItsMarkerAndDisablingHidesIt)
{
    Make(TimeUnitsValue(300, kTimeUnitSeconds));
    // Zero seconds lies under the lower limit of just under one second.
    Retype(u"0");
    combo->EnableWindow(false);
    EXPECT_FALSE(Marker()->IsWindowVisible());
    EXPECT_FALSE(Edit()->IsWindowEnabled());
    EXPECT_FALSE(combo->IsWindowEnabled());
    // Enabling brings the marker back without any new typing or a call to Validate from the test.
    combo->EnableWindow(true);
    EXPECT_TRUE(Marker()->IsWindowVisible());
    EXPECT_TRUE(Edit()->IsWindowEnabled());
    EXPECT_TRUE(combo->IsWindowEnabled());

    // The edit follows the combo when it is hidden, just as it does when it is disabled.
    combo->ShowWindow(SW_HIDE);
    EXPECT_FALSE(Edit()->IsWindowVisible());
    EXPECT_FALSE(combo->IsWindowVisible());
}

// The picture is written beside the test program to be looked at; the test itself checks just that
// writing it succeeds.
TEST_F(TimeUnitsCtrlTest, ASnapshotShowsTheEditWithItsUnitAndMarker)
{
    Make(TimeUnitsValue(300, kTimeUnitSeconds));
    frame->Attr.W = 300;
    Retype(u"1:30");
    combo->Validate();
    EventQueue::RunDue();
    std::string error;
    ASSERT_TRUE(PlatformWindows::WriteWindowPng(frame->GetHandle(), BesideTestProgram("time-units-ctrl.png"), error)) << error;
}

TEST_F(TimeUnitsCtrlTest, TheSmallControlsBindToTheirTemplateControls)
{
    frame = std::make_unique<TNotifiedFrame>(std::vector<TemplateChild>{
        {WC_EDITW, StringEdit::kControlId, {10, 10, 200, 30}, ES_AUTOHSCROLL},
        {WC_BUTTONW, 1174, {10, 40, 100, 60}, BS_AUTOCHECKBOX},
    });
    auto* path = new StringEdit(frame.get());
    auto* autosave = new TwoStateCheckBox(frame.get(), 1174);
    ASSERT_TRUE(frame->Create());
    ::SetFocus(path->GetHandle());
    // 300 characters are typed and 254 remain, which shows the limit on the length of the path.
    PlatformKeyboard::Type(std::u16string(300, u'x'));
    EventQueue::RunDue();
    EXPECT_EQ(path->GetTextLen(), 254);

    EXPECT_FALSE(autosave->IsChecked());
    // BM_CLICK acts like a press and release by the user, so the box changes its state by itself.
    autosave->SendMessage(BM_CLICK);
    EventQueue::RunDue();
    EXPECT_TRUE(autosave->IsChecked());
}

} // namespace
