// The pod type's data-file sub-pane inside a stand-in settings dialog: each row's transmitter
// list and battery button living with its check box, the transmitter kept in the record, Run
// offered only with a checked row, and closing the pane in a battery test leaving the pod at rest.
#include "FakePodDevice.h"
#include "SubpaneFixture.h"
#include "support/WindowPicture.h"

#include "hardware/PodRegisters.h"
#include "hardware/TRSchedPodProxy.h"
#include "hardware/TRSchedPodSubpane.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"
#include "schedule/PodLock.h"

#include <gtest/gtest.h>

#include <functional>

using namespace KymoRecurra;

namespace {

using Pane = TRSchedPodSubpane;

// Runs the shared sub-pane fixture for the pod's hardware type. It adds the pod's proxy, a
// clean-up of the pod lock, and helpers that send the pane the same notifications a user's pick or
// click would cause.
class TRSchedPodSubpaneTest : public SubpaneTest<Pane> {
protected:
    TRSchedPodSubpaneTest() : SubpaneTest(kHwTypeTRPod) {}

    void InstallType() override
    {
        engine->InstallTRSchedPodProxy();
        // The same type goes to the base class in the constructor, so the engine, the record under
        // test and the pane all speak of the pod.
        engine->mHwType = kHwTypeTRPod;
    }
    void TearDown() override
    {
        // The lock pointers are globals and outlive a test, while the document and the pod they
        // may point to do not. They are cleared here so that the next test does not start with a
        // pod held by something already gone.
        gPodLockDocument = nullptr;
        gPodLockDevice = nullptr;
        engine->mCurrentDocument = nullptr;
        SubpaneTest::TearDown();
    }

    // The user picks transmitter `tx` (0-based) in the row's list.
    static void PickTx(Pane& pane, std::size_t row, int tx)
    {
        // Selecting an entry from code sends no CBN_SELCHANGE, so the notification follows by
        // hand. Without it the pane would not hear of the pick.
        pane.mTxLists[row]->SetSelIndex(tx);
        SendMessageW(pane.GetHandle(), WM_COMMAND, MAKEWPARAM(Pane::kRowTxLists[row], CBN_SELCHANGE),
                     reinterpret_cast<LPARAM>(pane.mTxLists[row]->GetHandle()));
    }
    static void Press(Pane& pane, int id)
    {
        // SendMessageW returns only after the pane has handled the click, so a test can check the
        // effects at once. It gets through to a disabled or hidden button too, so a test that
        // cares about that state has to check it separately.
        SendMessageW(pane.GetHandle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                     reinterpret_cast<LPARAM>(pane.GetDlgItem(id)));
    }
    // Gives a window's top left corner in the pane's client coordinates, so that two children can
    // be compared wherever the pane stands on the screen.
    static POINT Corner(Pane& pane, HWND window)
    {
        RECT rect{};
        GetWindowRect(window, &rect);
        POINT corner{rect.left, rect.top};
        ScreenToClient(pane.GetHandle(), &corner);
        return corner;
    }
};

TEST_F(TRSchedPodSubpaneTest, ListedRowsShowTheirTransmitterAndTheBatteryButtonsWaitForACheck)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\B.vyrkym", u"B.vyrkym");
    // The record counts transmitters from 0 and the list shows them from 1, so 4 is the entry "Tx
    // 5" and 11 is the last of the twelve, "Tx 12".
    Record().mFiles[0].mTxNumber = 4;
    Record().mFiles[1].mTxNumber = 11;
    Record().mTxAlwaysActive = false;
    Pane& pane = Build();

    EXPECT_EQ(pane.mHwType, kHwTypeTRPod);
    owl::TComboBox& list = *pane.mTxLists[0];
    ASSERT_EQ(list.GetCount(), 12);
    wchar_t item[16] = {};
    list.GetString(reinterpret_cast<LPWSTR>(item), 0);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(item)), u"Tx 1");
    list.GetString(reinterpret_cast<LPWSTR>(item), 11);
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(item)), u"Tx 12");
    EXPECT_EQ(pane.mTxLists[0]->GetSelIndex(), 4);
    EXPECT_EQ(pane.mTxLists[1]->GetSelIndex(), 11);
    EXPECT_FALSE(pane.mTxAlwaysActiveBox->IsChecked());

    // The loop takes in the unused rows as well: only the two rows with a file show their list,
    // and with nothing checked no list is enabled and no battery button is shown.
    for (std::size_t row = 0; row < Pane::kRowCount; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(Shown(*pane.mTxLists[row]), row < 2) << "listed rows only";
        EXPECT_FALSE(Enabled(*pane.mTxLists[row])) << "unchecked";
        EXPECT_FALSE(Shown(*pane.mBatteryButtons[row]));
        // Each button stands on its place, which is hidden.
        HWND place = nullptr;
        // The id alone may not tell the place from the button put on it, so the walk over the
        // pane's children takes the window that has the place's id and is not the button.
        for (HWND child = GetWindow(pane.GetHandle(), GW_CHILD); child != nullptr;
             child = GetWindow(child, GW_HWNDNEXT)) {
            if (GetDlgCtrlID(child) == Pane::kRowBatteryPlaces[row] && child != pane.mBatteryButtons[row]->GetHandle())
                place = child;
        }
        ASSERT_NE(place, nullptr);
        EXPECT_FALSE(Shown(place));
        const POINT button = Corner(pane, pane.mBatteryButtons[row]->GetHandle());
        const POINT expected = Corner(pane, place);
        EXPECT_EQ(button.x, expected.x);
        EXPECT_EQ(button.y, expected.y);
        // Only the corner comes from the place. The width has to be the one that the button works
        // out for its glyph.
        EXPECT_EQ(pane.mBatteryButtons[row]->GetWindowRect().Width(), BatteryButton::SizeForGlyph().cx);
    }
    HWND run = pane.GetDlgItem(Pane::kRunBatteryTest);
    HWND stop = pane.GetDlgItem(Pane::kStopBatteryTest);
    EXPECT_TRUE(Shown(run));
    EXPECT_FALSE(Enabled(run)) << "no row checked";
    EXPECT_FALSE(Shown(stop));
    // A hidden window keeps its rectangle, so Stop's position can be compared before it is ever
    // shown.
    EXPECT_EQ(Corner(pane, stop).y, Corner(pane, run).y) << "Stop takes Run's place";
}

TEST_F(TRSchedPodSubpaneTest, CheckingARowLetsItsListAndBatteryButtonLiveAndOffersRun)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\B.vyrkym", u"B.vyrkym");
    Record().mFiles[1].mTxNumber = 6;
    Pane& pane = Build();
    HWND run = pane.GetDlgItem(Pane::kRunBatteryTest);

    // The second row is used so that a mixed-up index shows: transmitter 6 must reach button 1,
    // and row 0 must stay out of the test.
    Click(*pane.mRows[1].mCheck);
    EXPECT_TRUE(Enabled(*pane.mTxLists[1]));
    EXPECT_TRUE(Shown(*pane.mBatteryButtons[1]));
    EXPECT_EQ(pane.mBatteryButtons[1]->mTx, 6);
    EXPECT_TRUE(pane.mTests.mRowInTest[1]);
    EXPECT_FALSE(pane.mTests.mRowInTest[0]);
    EXPECT_TRUE(Enabled(run));
    EXPECT_TRUE(Enabled(cloneAll));

    // The second click unchecks the row and has to undo each effect of the first. With no checked
    // row left, Run goes off again.
    Click(*pane.mRows[1].mCheck);
    EXPECT_FALSE(Enabled(*pane.mTxLists[1]));
    EXPECT_FALSE(Shown(*pane.mBatteryButtons[1]));
    EXPECT_FALSE(pane.mTests.mRowInTest[1]);
    EXPECT_FALSE(Enabled(run));
    EXPECT_FALSE(Enabled(cloneAll));
}

TEST_F(TRSchedPodSubpaneTest, APickedTransmitterRetargetsTheRowsButtonAndGoesIntoTheRecord)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\B.vyrkym", u"B.vyrkym");
    Record().mFiles[0].mTxNumber = 2;
    Pane& pane = Build();
    Click(*pane.mRows[0].mCheck);
    // The row starts with transmitter 2 from the record, so a button that still says 2 after the
    // pick has missed the change.
    PickTx(pane, 0, 9);
    EXPECT_EQ(pane.mBatteryButtons[0]->mTx, 9);
    EXPECT_EQ(pane.mBatteryButtons[1]->mTx, 0) << "another row's button stays";
    Click(*pane.mTxAlwaysActiveBox);

    // Once CanClose has agreed, the record must hold the pick, the check and the box, while the
    // row that was left alone keeps 0.
    ASSERT_TRUE(pane.CanClose());
    EXPECT_EQ(Record().mFiles[0].mTxNumber, 9);
    EXPECT_TRUE(Record().mFiles[0].mSelected);
    EXPECT_EQ(Record().mFiles[1].mTxNumber, 0);
    // The click turned the box over, so the expected value is the opposite of what a newly made
    // entry for the pod holds, whichever that is.
    EXPECT_EQ(Record().mTxAlwaysActive, !SchedSettingsEntry(kHwTypeTRPod).mTxAlwaysActive);
    EXPECT_EQ(engine->mEntries[kHwTypeNone].mFiles[0].mTxNumber, 0) << "only the pod's record";
}

TEST_F(TRSchedPodSubpaneTest, ACheckedRowWithoutItsFileRefusesUntilTheFileIsOpened)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    ScheduleFakes::FakeDataFile& mouse = files.emplace_back(u"D:\\exp\\mouse.vyrkym", u"mouse.vyrkym");
    // The file can be opened but is not open yet. Row 0 names it and is selected, which is the
    // state that has to refuse closing.
    app.documents.openable[u"D:\\exp\\mouse.vyrkym"] = mouse.Identity();
    Store(0, u"D:\\exp\\mouse.vyrkym");
    Record().mFiles[0].mSelected = true;
    Pane& pane = Build();
    EXPECT_TRUE(Shown(*pane.mRows[0].mMarker));
    EXPECT_EQ(pane.mRows[0].mMarker->mContent, u"Kymorex data file not currently open.");
    EXPECT_TRUE(Shown(*pane.mTxLists[0]));
    EXPECT_FALSE(pane.CanClose());

    // Opening fills the row's document and removes the marker. The row was checked already, so its
    // list and button go live without another click on the check box.
    Click(*pane.mRows[0].mOpen);
    EXPECT_EQ(pane.mDocuments[0], mouse.Identity());
    EXPECT_FALSE(Shown(*pane.mRows[0].mMarker));
    EXPECT_TRUE(Shown(*pane.mTxLists[0]));
    EXPECT_TRUE(Enabled(*pane.mTxLists[0]));
    EXPECT_TRUE(Shown(*pane.mBatteryButtons[0]));
    EXPECT_TRUE(pane.CanClose());
}

TEST_F(TRSchedPodSubpaneTest, WithoutASelectedFileTheMarkerStandsBesideTheLastUnselectedRow)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\B.vyrkym", u"B.vyrkym");
    Pane& pane = Build();
    // No row is checked, so closing is refused, and after the attempt the marker has to tell the
    // user why.
    EXPECT_FALSE(pane.CanClose());
    EXPECT_TRUE(Shown(*pane.mNoFileMarker));
    EXPECT_EQ(pane.mNoFileMarker->mContent, u"You need to select at least one file to use Recurra.");
    // Converts 51 vertical dialog units to pixels, eight units to one base height: with a height
    // of 16 that gives 51 * 16 / 8 = 102.
    EXPECT_EQ(Corner(pane, pane.mNoFileMarker->GetHandle()).y, 51 * pane.mDialogUnits.cy / 8);
}

TEST_F(TRSchedPodSubpaneTest, WhileTheHostSamplesRunStaysOffWithACheckedRow)
{
    ScheduleFakes::FakeDataFile& a = Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    // The file samples before the pane is built and is the engine's current document, so the pane
    // meets a busy host from the start.
    a.control.sampling = true;
    engine->mCurrentDocument = a.Identity();
    Pane& pane = Build();
    Click(*pane.mRows[0].mCheck);
    // The check still works on the row itself, whose battery button appears. Run, the clone button
    // and each row's Open stay off.
    EXPECT_TRUE(Shown(*pane.mBatteryButtons[0]));
    EXPECT_FALSE(Enabled(pane.GetDlgItem(Pane::kRunBatteryTest)));
    EXPECT_FALSE(Enabled(cloneAll));
    for (Pane::FileRow& row : pane.mRows)
        EXPECT_FALSE(Enabled(*row.mOpen));
}

TEST_F(TRSchedPodSubpaneTest, ClosingThePaneDuringTheRowsBatteryTestPutsThePodToRest)
{
    // The data file refers to this pod by pointer, so it is declared first and outlives the panes
    // of both cases.
    HardwareFakes::FakePodDevice pod;
    ScheduleFakes::FakeDataFile& a = Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    a.control.podDevice = &pod;
    a.control.inputCount = 2;
    engine->mCurrentDocument = a.Identity();
    struct Case {
        const char* name;
        std::function<void(Pane&)> close;
    };
    // The first way leaves the pane alive with its test stopped. The second destroys it, so the
    // stop has to happen on the way out.
    const Case cases[] = {
        {"OK or a type switch", [](Pane& pane) { EXPECT_TRUE(pane.CanClose()); }},
        {"Cancel, which deletes the pane", [&](Pane&) { engine->mProxy->mSubpane.reset(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Record().mFiles[0].mSelected = false; // as the case before may have stored it
        Pane& pane = Build();
        EXPECT_EQ(pane.mTests.mTestDocument, a.Identity());
        Click(*pane.mRows[0].mCheck);
        PickTx(pane, 0, 3);

        Press(pane, Pane::kRunBatteryTest);
        ASSERT_TRUE(pane.mTests.Running());
        EXPECT_TRUE(Shown(pane.GetDlgItem(Pane::kStopBatteryTest)));
        EXPECT_FALSE(Shown(pane.GetDlgItem(Pane::kRunBatteryTest)));
        const auto select = PodRegisters::SelectBytes(3);
        ASSERT_FALSE(pod.Writes().empty());
        // Only the last write is compared, as starting the test may write other bytes before it
        // selects the transmitter.
        EXPECT_EQ(pod.Writes().back(), (std::vector<BYTE>{select[0], select[1]})) << "the row's transmitter";
        EXPECT_EQ(gPodLockDocument, a.Identity());
        // From here the log holds only what closing writes, which the exact comparison below
        // depends on.
        pod.log.clear();

        c.close(pane);
        EXPECT_FALSE(engine->mBatteryTestRunning);
        EXPECT_EQ(gPodLockDocument, nullptr);
        // The whole list is compared, so order counts: deselecting comes first, then the single
        // byte, and nothing may follow.
        EXPECT_EQ(pod.Writes(), (std::vector<std::vector<BYTE>>{{0x00, 0x00}, {0xFE}})) << "deselected, REMOTE low";
        // After the Cancel case `pane` refers to a deleted object, so it is touched only while the
        // proxy still owns a sub-pane.
        if (engine->mProxy->mSubpane != nullptr) {
            EXPECT_FALSE(pane.mTests.Running());
            EXPECT_TRUE(Shown(pane.GetDlgItem(Pane::kRunBatteryTest)));
        }
        // Drops the pane that the first case leaves, so that the next Build starts without one.
        // After Cancel there is nothing left to drop.
        engine->mProxy->mSubpane.reset();
        pod.log.clear();
    }
}

TEST_F(TRSchedPodSubpaneTest, TheSubpaneDrawsAsItsPicture)
{
    Open(u"C:\\data\\Rat 3.vyrkym", u"Rat 3.vyrkym");
    Open(u"", u"Mouse");
    Store(0, u"D:\\exp\\cage 7.vyrkym");
    Record().mFiles[0].mSelected = true;
    Record().mFiles[1].mTxNumber = 2;
    Pane& pane = Build(false);
    // The box is set directly here, not through Click, so UpdateRow is called to bring the rest of
    // the row in step with it.
    pane.mRows[1].mCheck->Check();
    pane.UpdateRow(1);
    // A child counts as visible only while its parents are, so the dialog is shown before the pane
    // is drawn.
    ShowWindow(settings, SW_SHOW);
    EXPECT_TRUE(DrawsAsPicture(pane.GetHandle(), "pod-subpane"));
}

} // namespace
