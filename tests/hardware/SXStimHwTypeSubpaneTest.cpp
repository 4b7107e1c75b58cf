// The stimulator's sub-pane inside a stand-in settings dialog: what it shows of the record, the
// marker while the baseline voltage is out of range, when it refuses to close, and what it
// stores when it agrees; and its picture.
#include "TestSubpane.h"
#include "schedule/EngineFixture.h"
#include "support/BesideTestProgram.h"
#include "support/TypeAndRun.h"
#include "support/WindowPicture.h"

#include "hardware/SXStimHwTypeSubpane.h"
#include "hardware/SXStimProxy.h"
#include "platform/owl/Dialog.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowSnapshot.h"
#include "schedule/ISchedGlobalSettings.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;

namespace {

// Builds a real stimulator pane through its proxy inside a plain parent dialog and drives it as a
// user would. A test fills the engine's record and opens the pane, which shows that record; it
// then types or clicks and calls CanClose, which either refuses or stores the controls in the same
// record. The record therefore has to be set before Open. The proxy owns the pane, whose window is
// a child of the parent, so TearDown lets go of the proxy first, then the parent, and the engine
// last.
class SXStimHwTypeSubpaneTest : public EngineTest {
protected:
    static constexpr int kParentTemplate = 911;

    void SetUp() override
    {
        EngineTest::SetUp();
        proxy = std::make_unique<SXStimProxy>(engine.get(), &engine->mEntries);
        PlatformWindows::DestroyAllWindows();
        ASSERT_TRUE(parent.Create()) << std::string(parent.GetCreationError().begin(), parent.GetCreationError().end());
        // A child window counts as visible only while its ancestors are, so in a hidden parent
        // Marked would answer false even for a marker that is shown.
        parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        proxy.reset();
        parent.Destroy();
        PlatformWindows::DestroyAllWindows();
        EngineTest::TearDown();
    }

    SchedSettingsEntry& Record() { return engine->mEntries[kHwTypeSXStim]; }
    // The sub-pane's place in the parent, in pixels: below the parent's strip.
    RECT Place() const
    {
        // Dialog units, turned into pixels by the parent's font, so the parent's window must exist
        // before this is called. The numbers are edges, not sizes: left 7 and right 385 make a
        // width of 378 units.
        RECT place{7, 24, 7 + 378, 24 + 186};
        MapDialogRect(parent.GetHandle(), &place);
        return place;
    }
    SXStimHwTypeSubpane& Open()
    {
        const RECT place = Place();
        EXPECT_EQ(proxy->CreateSubpane(0, parent.GetHandle(), place.left, place.top, place.right, place.bottom,
                                       static_cast<ISchedGlobalSettings*>(engine.get())),
                  S_OK);
        // The pane belongs to the proxy. The reference handed out is good until the next Open or
        // until the proxy is reset.
        auto* subpane = dynamic_cast<SXStimHwTypeSubpane*>(proxy->mSubpane.get());
        EXPECT_NE(subpane, nullptr);
        return *subpane;
    }
    // Types over the whole field, as a user who selected its text.
    static void Retype(SXStimHwTypeSubpane& pane, std::u16string_view text)
    {
        // Typed keys go to the window with the focus, and selecting from 0 to -1 takes in the
        // whole text, so the first key replaces it. The field must be enabled, hence the tests
        // that type set mBaselineOn before Open.
        SetFocus(pane.mBaselineEdit->GetHandle());
        pane.mBaselineEdit->SetSelection(0, -1);
        TypeAndRun(text);
    }
    static bool Marked(const SXStimHwTypeSubpane& pane) { return pane.mBaselineError->IsWindowVisible(); }

    owl::TDialog parent{static_cast<HWND>(nullptr), kParentTemplate, &TestSubpane::TestModule()};
    std::unique_ptr<SXStimProxy> proxy;
};

TEST_F(SXStimHwTypeSubpaneTest, ItShowsTheRecordsBaselineInTheGivenPlace)
{
    Record().mBaselineOn = true;
    Record().mBaselineVolts = 3.3;
    SXStimHwTypeSubpane& pane = Open();
    EXPECT_TRUE(pane.mBaselineCheck->IsChecked());
    EXPECT_EQ(pane.mBaselineEdit->GetWindowText(), u"3.3");
    EXPECT_TRUE(pane.mBaselineEdit->IsWindowEnabled());
    EXPECT_FALSE(Marked(pane));
    EXPECT_TRUE(pane.mSetUp);
    EXPECT_FALSE(pane.mUpdating);
    EXPECT_EQ(pane.mHwType, kHwTypeSXStim);

    // GetWindowRect answers in screen coordinates, so the corner is brought into the parent's
    // client area before it is compared. The width check shows that the third number given to
    // CreateSubpane is taken as a right edge: read as a width, the pane would be 7 units too wide.
    RECT frame{};
    GetWindowRect(pane.GetHandle(), &frame);
    POINT corner{frame.left, frame.top};
    ScreenToClient(parent.GetHandle(), &corner);
    EXPECT_EQ(corner.x, Place().left);
    EXPECT_EQ(corner.y, Place().top);
    EXPECT_EQ(frame.right - frame.left, Place().right - Place().left);
}

TEST_F(SXStimHwTypeSubpaneTest, WithTheBoxClearTheFieldIsDisabled)
{
    Record().mBaselineOn = false;
    SXStimHwTypeSubpane& pane = Open();
    EXPECT_FALSE(pane.mBaselineCheck->IsChecked());
    EXPECT_FALSE(pane.mBaselineEdit->IsWindowEnabled());
    // The click alone enables the field; nothing has to be stored or reopened in between.
    pane.mBaselineCheck->Click();
    EXPECT_TRUE(pane.mBaselineEdit->IsWindowEnabled());
}

TEST_F(SXStimHwTypeSubpaneTest, AValueOutOfRangeIsMarkedWhileItIsTyped)
{
    Record().mBaselineOn = true;
    SXStimHwTypeSubpane& pane = Open();
    struct Case {
        std::u16string_view text;
        bool marked;
    };
    // Both limits belong to the range: 0.001 and 10 are unmarked. The number is judged by its
    // value, not its spelling, so 1e1 passes as 10 while 1e2 is 100 and is marked. One pane runs
    // through the whole list, so the marker has to go off again as well as on.
    const Case cases[] = {{u"10.5", true}, {u"5", false},   {u"0.0005", true}, {u"0.001", false},
                          {u"10", false},  {u"1e1", false}, {u"1e2", true},    {u"-3", true}};
    for (const Case& c : cases) {
        Retype(pane, c.text);
        // Shows that the typing replaced the former text and that the field takes the point, the
        // minus sign and the exponent's letter as typed.
        EXPECT_EQ(pane.mBaselineEdit->GetWindowText(), c.text);
        EXPECT_EQ(Marked(pane), c.marked) << std::string(c.text.begin(), c.text.end());
        if (c.marked) {
            EXPECT_EQ(pane.mBaselineError->mTitle, u"Invalid Baseline Voltage");
            EXPECT_EQ(pane.mBaselineError->mContent, u"Baseline voltage must be in the range 0.001 V to 10 V.");
        } else {
            EXPECT_TRUE(pane.mBaselineError->mContent.IsEmpty());
        }
    }
}

TEST_F(SXStimHwTypeSubpaneTest, AnInvalidValueWithTheBoxCheckedKeepsThePaneOpenUntilTheBoxIsCleared)
{
    Record().mBaselineOn = true;
    Record().mBaselineVolts = 3.3;
    SXStimHwTypeSubpane& pane = Open();
    Retype(pane, u"10.5");
    ASSERT_TRUE(Marked(pane));

    // CanClose runs its dialog modally and does not return until it is answered, so the answer has
    // to be queued beforehand.
    ModalScript::QueueDialogAnswer(IDOK);
    EXPECT_FALSE(pane.CanClose());
    ASSERT_EQ(ModalScript::Recorded().size(), 1u);
    EXPECT_EQ(ModalScript::Recorded().front().kind, ModalScript::kDialogKind);
    // A refused close stores nothing: the record keeps 3.3 although the field reads 10.5.
    EXPECT_TRUE(Record().mBaselineOn);
    EXPECT_EQ(Record().mBaselineVolts, 3.3);

    // With the box clear the range no longer matters, so the marker goes and the pane may close.
    // CanClose then stores the switched-off flag and also the 10.5 as it stands, so a record with
    // mBaselineOn false can hold a voltage outside the range.
    pane.mBaselineCheck->Click();
    EXPECT_FALSE(Marked(pane));
    EXPECT_FALSE(pane.mBaselineEdit->IsWindowEnabled());
    EXPECT_TRUE(pane.CanClose());
    EXPECT_FALSE(Record().mBaselineOn);
    EXPECT_EQ(Record().mBaselineVolts, 10.5);

    // Checked again, the value is marked at once.
    pane.mBaselineCheck->Click();
    EXPECT_TRUE(Marked(pane));
}

TEST_F(SXStimHwTypeSubpaneTest, TheStoredValueIsRoundedAsTheFieldShowsDigits)
{
    Record().mBaselineOn = true;
    SXStimHwTypeSubpane& pane = Open();
    struct Case {
        std::u16string_view text;
        double stored;
    };
    // Ten significant digits are kept, not a fixed number of decimals: 0.00123456789012 becomes
    // 0.00123456789, where nine decimals would give 0.001234568. Rounding can also carry up to the
    // limit: the eleven nines of 9.9999999999 become 10, which is still in range.
    const Case cases[] = {
        {u"3.14159265358979", 3.141592654}, {u"0.00123456789012", 0.00123456789}, {u"9.9999999999", 10.0}, {u"2", 2.0}};
    for (const Case& c : cases) {
        Retype(pane, c.text);
        // CanClose only stores and answers; the pane stays usable, so the next case can be typed
        // into it.
        ASSERT_TRUE(pane.CanClose()) << std::string(c.text.begin(), c.text.end());
        EXPECT_DOUBLE_EQ(Record().mBaselineVolts, c.stored);
        EXPECT_TRUE(Record().mBaselineOn);
    }
}

TEST_F(SXStimHwTypeSubpaneTest, AValueTooLargeForADoubleLeavesTheRecordsValue)
{
    Record().mBaselineOn = true;
    Record().mBaselineVolts = 3.3;
    SXStimHwTypeSubpane& pane = Open();
    // A double ends near 1.8e308, so this text gives no usable number. It is marked like any value
    // out of range, but unlike 10.5 it is not stored once the box is cleared: the flag changes and
    // the 3.3 stays.
    Retype(pane, u"1e400");
    ASSERT_TRUE(Marked(pane));
    pane.mBaselineCheck->Click();
    EXPECT_TRUE(pane.CanClose());
    EXPECT_FALSE(Record().mBaselineOn);
    EXPECT_EQ(Record().mBaselineVolts, 3.3);
}

TEST_F(SXStimHwTypeSubpaneTest, ASelectedRowWithoutAnOpenDataFileKeepsThePaneOpen)
{
    Record().mFiles[2].mSelected = true;
    SXStimHwTypeSubpane& pane = Open();
    // The queued answer names the text the message box is expected to show.
    ModalScript::QueueAnswer(IDOK, u"Kymorex data file not currently open.");
    EXPECT_FALSE(pane.CanClose());
    const auto moments = ModalScript::Recorded();
    ASSERT_EQ(moments.size(), 1u);
    EXPECT_EQ(moments[0].caption, u"Recurra");
    // The mask picks the icon bits out of the style, so the buttons and other flags do not matter
    // here.
    EXPECT_EQ(moments[0].style & 0xF0u, MB_ICONHAND);
    EXPECT_EQ(moments[0].owner, pane.GetHandle());

    // The same pane agrees once the selected row points to an open file; both document pointers of
    // the slot are set to that file's identity.
    ScheduleFakes::FakeDataFile& file = OpenFile(u"C:\\data\\rat.vyrkym");
    Record().mFiles[2].mDocument = file.Identity();
    Record().mFiles[2].mDocumentIface = file.Identity();
    EXPECT_TRUE(pane.CanClose());
}

TEST_F(SXStimHwTypeSubpaneTest, ANewSubpaneReplacesTheOldAndNeedsTheSettings)
{
    SXStimHwTypeSubpane& first = Open();
    // The handle is saved now because the second Open replaces the pane that first refers to;
    // after that only its address is used.
    const HWND firstWindow = first.GetHandle();
    SXStimHwTypeSubpane& second = Open();
    EXPECT_NE(&first, &second);
    EXPECT_FALSE(IsWindow(firstWindow));
    // Without settings the call fails before the present pane is given up, so the proxy still
    // holds the second one.
    EXPECT_EQ(proxy->CreateSubpane(0, parent.GetHandle(), 0, 0, 10, 10, nullptr), E_FAIL);
    EXPECT_EQ(proxy->mSubpane.get(), &second);

    const HWND secondWindow = second.GetHandle();
    // Dropping the proxy destroys the pane's window too. TearDown resets it once more, which does
    // nothing on an empty pointer.
    proxy.reset();
    EXPECT_FALSE(IsWindow(secondWindow));
}

TEST_F(SXStimHwTypeSubpaneTest, ItDrawsAsItsPicture)
{
    Record().mBaselineOn = true;
    Record().mBaselineVolts = 3.3;
    SXStimHwTypeSubpane& pane = Open();
    // 12 is above the limit of 10, so the picture includes the marker.
    Retype(pane, u"12");
    std::string error;
    // The picture is written before the comparison, so it is there to look at when the comparison
    // fails. The whole parent is drawn, which takes in the pane's place.
    ASSERT_TRUE(PlatformWindows::WriteWindowPng(parent.GetHandle(), BesideTestProgram("stim-subpane.png"), error))
        << error;
    EXPECT_TRUE(DrawsAsPicture(parent.GetHandle(), "stim-subpane"));
}

} // namespace
