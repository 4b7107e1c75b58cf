// The plain type's data-file sub-pane inside a stand-in settings dialog: the rows it shows for
// the open data files and a loaded schedule's files, the markers that refuse OK, opening a
// missing file alone or with Open All, and what it writes back into the record.
#include "SubpaneFixture.h"
#include "support/WindowPicture.h"

#include "hardware/NoneHwTypeSubpane.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;

namespace {

using Pane = NoneHwTypeSubpane;

// Plays a user's session with the data-file pane: a test opens or stores files, calls Build to
// create the pane from that state, then clicks its controls and reads back controls, engine and
// record. What is set up before Build decides the rows: stored files keep their places and open
// files fill the rest. Questions must have their answer queued before the click that raises them.
// CanClose is the way out: it decides whether the dialog may close and writes the rows into the
// record.
class NoneHwTypeSubpaneTest : public SubpaneTest<Pane> {
protected:
    NoneHwTypeSubpaneTest() : SubpaneTest(kHwTypeNone) {}

    // A file that Open finds at its path.
    ScheduleFakes::FakeDataFile& Findable(std::u16string path, std::u16string title)
    {
        // The path is copied, not moved, because the next line still needs it as the key. The file
        // is not added to the open documents, so a row that stores this path starts out missing.
        ScheduleFakes::FakeDataFile& file = files.emplace_back(path, std::move(title));
        app.documents.openable[path] = file.Identity();
        return file;
    }
    static owl::TWindow& OpenAll(Pane& pane) { return *owl::TWindow::FromHandle(pane.GetDlgItem(Pane::kOpenAll)); }
};

TEST_F(NoneHwTypeSubpaneTest, OpenDataFilesShowAsUncheckedRowsTitledByTheirNames)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\Rat 3.vyrkym", u"Rat 3.vyrkym");
    Open(u"", u"Mouse"); // never saved
    Pane& pane = Build();

    // The last opened first.
    const std::u16string titles[] = {u"Mouse", u"Rat 3", u"A"};
    const std::u16string balloons[] = {u"This document has not been saved", u"C:\\data\\Rat 3.vyrkym",
                                       u"C:\\data\\A.vyrkym"};
    for (std::size_t i = 0; i < 3; ++i) {
        Pane::FileRow& row = pane.mRows[i];
        EXPECT_TRUE(Shown(*row.mCheck)) << i;
        EXPECT_TRUE(Enabled(*row.mCheck)) << i;
        EXPECT_FALSE(row.mCheck->IsChecked()) << i;
        EXPECT_FALSE(Shown(*row.mOpen)) << i;
        EXPECT_FALSE(Shown(*row.mMarker)) << i;
        EXPECT_EQ(row.mCheck->GetWindowText(), titles[i]);
        EXPECT_EQ(row.mCheck->mTitle, titles[i]);
        EXPECT_EQ(row.mCheck->mContent, balloons[i]);
        EXPECT_EQ(row.mCheck->mHoverDelayMs, 500);
        EXPECT_EQ(row.mCheck->mIconResource, nullptr);
    }
    // Three dialog units' worth of characters beyond the title: "Rat 3" and its end make 6.
    EXPECT_EQ(pane.mRows[1].mCheck->GetWindowRect().Width(), 8 * pane.mDialogUnits.cx);
    for (std::size_t i = 3; i < Pane::kRowCount; ++i)
        EXPECT_FALSE(Shown(*pane.mRows[i].mCheck)) << i;
    // With each listed file already open there is nothing for the button to do.
    EXPECT_FALSE(Shown(OpenAll(pane)));
    EXPECT_FALSE(Shown(*pane.mShowFullPathBox));
    EXPECT_FALSE(Shown(*pane.mNoFileMarker));
    EXPECT_FALSE(IsWindowEnabled(cloneAll)) << "no row checked";
}

TEST_F(NoneHwTypeSubpaneTest, TheSubpaneTakesTheRectangleItIsGivenAndReplacesTheOneBefore)
{
    Pane& first = Build();
    // Saved now because the next Build destroys the first pane, after which the reference to it
    // must not be used.
    HWND firstWindow = first.GetHandle();
    Pane& pane = Build();
    EXPECT_FALSE(IsWindow(firstWindow));
    EXPECT_EQ(GetParent(pane.GetHandle()), settings);
    RECT rect{};
    GetWindowRect(pane.GetHandle(), &rect);
    // The given rectangle is 573 - 6 = 567 wide and 382 - 80 = 302 high.
    EXPECT_EQ(rect.left, 6);
    EXPECT_EQ(rect.top, 80);
    EXPECT_EQ(rect.right, 573);
    EXPECT_EQ(rect.bottom, 382);
    EXPECT_EQ(pane.mHwType, kHwTypeNone);

    // A new hardware type takes the old one's sub-pane with it.
    HWND window = pane.GetHandle();
    // The proxy owns the sub-pane, so replacing the proxy destroys the pane's window while the
    // settings window stays.
    engine->InstallNoneProxy();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindow(settings));
}

TEST_F(NoneHwTypeSubpaneTest, ALoadedScheduleListsItsFilesFirstAndOffersToOpenTheMissingOne)
{
    Open(u"C:\\data\\other.vyrkym", u"other.vyrkym");
    ScheduleFakes::FakeDataFile& rat = Open(u"D:\\exp\\rat.vyrkym", u"rat.vyrkym");
    Store(0, u"D:\\exp\\mouse.vyrkym");
    Store(1, u"D:\\exp\\rat.vyrkym", &rat);
    // Restores the row as selected although its file is not open, which is the state that has to
    // be marked.
    Record().mFiles[0].mSelected = true;
    Pane& pane = Build();

    Pane::FileRow& missing = pane.mRows[0];
    EXPECT_TRUE(Shown(*missing.mCheck));
    // The user cannot change the check while the file is missing, but the saved selection stays
    // visible.
    EXPECT_FALSE(Enabled(*missing.mCheck));
    EXPECT_TRUE(missing.mCheck->IsChecked());
    EXPECT_TRUE(Shown(*missing.mOpen));
    EXPECT_EQ(missing.mCheck->GetWindowText(), u"mouse");
    EXPECT_EQ(missing.mCheck->mContent, u"This document has not been saved");
    EXPECT_TRUE(Shown(*missing.mMarker)) << "checked without an open file";
    EXPECT_EQ(missing.mMarker->mContent, u"Kymorex data file not currently open.");
    EXPECT_EQ(missing.mMarker->mTitle, u"Recurra");

    EXPECT_TRUE(Enabled(*pane.mRows[1].mCheck));
    EXPECT_FALSE(Shown(*pane.mRows[1].mOpen));
    EXPECT_EQ(pane.mRows[1].mCheck->mContent, u"D:\\exp\\rat.vyrkym");
    // The rat file is open too but already has stored row 1, so the other file takes row 2, the
    // first free one.
    EXPECT_EQ(pane.mRows[2].mCheck->GetWindowText(), u"other");
    EXPECT_TRUE(Shown(OpenAll(pane)));
}

TEST_F(NoneHwTypeSubpaneTest, OpeningAMissingFileChecksItsRowAndLetsCloneAllGo)
{
    ScheduleFakes::FakeDataFile& mouse = Findable(u"D:\\exp\\mouse.vyrkym", u"mouse.vyrkym");
    Store(0, u"D:\\exp\\mouse.vyrkym");
    Pane& pane = Build();
    Pane::FileRow& row = pane.mRows[0];
    ASSERT_TRUE(Shown(*row.mOpen));

    // One click has to update the document list, the check, both buttons, the marker, the balloon
    // and the engine's active slots. The checks below cover each of them.
    Click(*row.mOpen);
    EXPECT_EQ(app.documents.opened, (std::vector<std::u16string>{u"D:\\exp\\mouse.vyrkym"}));
    EXPECT_EQ(pane.mDocuments[0], mouse.Identity());
    // Opening a file selects its row without a further click, and that is why Clone All becomes
    // available.
    EXPECT_TRUE(row.mCheck->IsChecked());
    EXPECT_TRUE(Enabled(*row.mCheck));
    EXPECT_FALSE(Shown(*row.mOpen));
    EXPECT_FALSE(Shown(*row.mMarker));
    EXPECT_FALSE(Shown(OpenAll(pane)));
    EXPECT_EQ(row.mCheck->mContent, u"D:\\exp\\mouse.vyrkym");
    EXPECT_TRUE(IsWindowEnabled(cloneAll));
    EXPECT_EQ(engine->mActiveSlots, (std::vector<int>{0}));
    EXPECT_FALSE(engine->mOpeningDocument);
}

TEST_F(NoneHwTypeSubpaneTest, AMissingFileThatTheUserDoesNotCreateLeavesItsRowUnopened)
{
    Store(0, u"D:\\exp\\gone.vyrkym");
    Pane& pane = Build();
    Pane::FileRow& row = pane.mRows[0];
    row.mCheck->Check(); // as a loaded schedule leaves it

    // Checking the box in code is not a click, so the row's marker is brought up to date by hand.
    pane.UpdateRow(0);

    ModalScript::QueueAnswer(IDNO, u"Kymorex data file could not be found.");
    Click(*row.mOpen);
    EXPECT_EQ(pane.mDocuments[0], nullptr);
    EXPECT_TRUE(Shown(*row.mOpen));
    EXPECT_TRUE(Shown(*row.mMarker));
    EXPECT_TRUE(Shown(OpenAll(pane)));
    EXPECT_TRUE(engine->mActiveSlots.empty());
    // The row is checked but has no open file, and that alone keeps the dialog from closing.
    EXPECT_FALSE(pane.CanClose());

    // Yes makes a new data file for the row.
    ScheduleFakes::FakeDataFile& made = files.emplace_back(u"", u"Data 1");
    // Hands this document out when the pane asks for a new data file; it has no path, as it was
    // never saved.
    app.documents.created = made.Identity();
    ModalScript::QueueAnswer(IDYES, u"Do you want to create a new Kymorex data file?");
    Click(*row.mOpen);
    // The row takes the new document in place of the missing one, so the marker goes and closing
    // is allowed.
    EXPECT_EQ(pane.mDocuments[0], made.Identity());
    EXPECT_FALSE(Shown(*row.mMarker));
    EXPECT_TRUE(pane.CanClose());
}

TEST_F(NoneHwTypeSubpaneTest, CheckingARowWhoseFileIsNotOpenMarksTheRow)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Store(0, u"D:\\exp\\mouse.vyrkym");
    Pane& pane = Build();
    // A missing file is no error while its row is unchecked.
    EXPECT_FALSE(Shown(*pane.mRows[0].mMarker));
    pane.mRows[0].mCheck->Check();
    pane.UpdateRow(0);
    EXPECT_TRUE(Shown(*pane.mRows[0].mMarker));
    EXPECT_TRUE(IsWindowEnabled(cloneAll)) << "a checked row is enough for Clone All";

    // An open file's row is valid checked.
    Click(*pane.mRows[1].mCheck);
    // The open file takes row 1, since row 0 is held by the stored file.
    EXPECT_TRUE(pane.mRows[1].mCheck->IsChecked());
    EXPECT_FALSE(Shown(*pane.mRows[1].mMarker));
    // One valid selection does not outweigh an invalid one: each checked row needs its open file.
    EXPECT_FALSE(pane.CanClose()) << "row 0 is still checked without its file";
    EXPECT_TRUE(Shown(*pane.mRows[0].mMarker));
    // This marker stands for a different refusal, that nothing is selected, and rows 0 and 1 are
    // both checked.
    EXPECT_FALSE(Shown(*pane.mNoFileMarker));
}

TEST_F(NoneHwTypeSubpaneTest, WithoutASelectedFileTheMarkerStandsBesideTheLastUnselectedRow)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Open(u"C:\\data\\B.vyrkym", u"B.vyrkym");
    Open(u"C:\\data\\C.vyrkym", u"C.vyrkym");
    Pane& pane = Build();
    // The marker appears when closing is refused, not when the pane is built.
    EXPECT_FALSE(pane.CanClose());
    EXPECT_TRUE(Shown(*pane.mNoFileMarker));
    EXPECT_EQ(pane.mNoFileMarker->mTitle, u"Recurra");
    EXPECT_EQ(pane.mNoFileMarker->mContent, u"You need to select at least one file to use Recurra.");
    // x = 6 and y = 33 + 18 * 2 dialog units, in the pane.
    RECT rect{};
    // Window rectangles are in screen coordinates, so the corner is converted to the pane's own
    // before it is compared.
    GetWindowRect(pane.mNoFileMarker->GetHandle(), &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(pane.GetHandle(), &corner);
    // With units of 6 by 13 this is 6 * 6 / 4 = 9 across and, below, 69 * 13 / 8 = 112 down, the
    // fraction cut off.
    EXPECT_EQ(corner.x, 6 * pane.mDialogUnits.cx / 4);
    EXPECT_EQ(corner.y, 69 * pane.mDialogUnits.cy / 8);

    Click(*pane.mRows[2].mCheck);
    EXPECT_TRUE(pane.CanClose());
    EXPECT_FALSE(Shown(*pane.mNoFileMarker));
}

TEST_F(NoneHwTypeSubpaneTest, CanCloseWritesTheRowsIntoTheRecord)
{
    ScheduleFakes::FakeDataFile& a = Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    ScheduleFakes::FakeDataFile& b = Open(u"", u"B");
    // Leftovers in a row that the pane will not list, to show which fields a write clears and
    // which it leaves.
    Record().mFiles[5].mPath = u"C:\\old\\stale.vyrkym";
    Record().mFiles[5].mTxNumber = 4;
    Pane& pane = Build();
    // Row 1 is A, because B was opened last and so comes first.
    Click(*pane.mRows[1].mCheck);
    ASSERT_TRUE(pane.CanClose());

    const auto& rows = Record().mFiles;
    EXPECT_FALSE(rows[0].mSelected);
    // The document is written for the unchecked row as well; only mSelected tells the two apart.
    EXPECT_EQ(rows[0].mDocument, b.Identity());
    EXPECT_EQ(rows[0].mPath, u"B.vyrkym"); // never saved: its name as the full path
    EXPECT_TRUE(rows[1].mSelected);
    EXPECT_EQ(rows[1].mDocument, a.Identity());
    EXPECT_EQ(rows[1].mDocumentIface, a.Identity());
    EXPECT_EQ(rows[1].mPath, u"C:\\data\\A.vyrkym");
    EXPECT_TRUE(rows[5].mPath.IsEmpty()) << "an unlisted row keeps no path";
    EXPECT_EQ(rows[5].mTxNumber, 4) << "not the plain type's to change";
    // Writing a path does not make the row a stored one. If it did, the file would hold on to this
    // row at the next listing.
    EXPECT_FALSE(rows[1].mHasPath);
}

TEST_F(NoneHwTypeSubpaneTest, ShowingFullPathsRelistsTheFilesAndKeepsTheirTitles)
{
    Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Pane& pane = Build();
    ASSERT_EQ(pane.mNames.size(), 1u);
    // Full paths are off at first, so the list starts with the short name.
    EXPECT_EQ(pane.mNames[0], u"A.vyrkym");

    Click(*pane.mShowFullPathBox); // hidden, but the settings dialog may click it
    ASSERT_TRUE(pane.mShowFullPathBox->IsChecked());
    // The click rebuilds the list at once. The row's title and balloon do not depend on the
    // setting and stay the same.
    EXPECT_EQ(pane.mNames[0], u"C:\\data\\A.vyrkym");
    EXPECT_EQ(pane.mRows[0].mCheck->GetWindowText(), u"A");
    EXPECT_EQ(pane.mRows[0].mCheck->mContent, u"C:\\data\\A.vyrkym");
    // A refusal does not mean that nothing was written: the setting below is in the record
    // although CanClose returned false.
    EXPECT_FALSE(pane.CanClose()) << "no file is selected, but the rows are stored";
    EXPECT_TRUE(Record().mShowFullPath);
}

TEST_F(NoneHwTypeSubpaneTest, OpenAllOpensTheMissingFilesInRowOrderAndShowsItsProgress)
{
    ScheduleFakes::FakeDataFile& a = Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    ScheduleFakes::FakeDataFile& c = Open(u"C:\\data\\C.vyrkym", u"C.vyrkym");
    // The two missing files can be found at their paths, so this run asks no question.
    Findable(u"D:\\exp\\one.vyrkym", u"one.vyrkym");
    Findable(u"D:\\exp\\two.vyrkym", u"two.vyrkym");
    Store(0, u"D:\\exp\\one.vyrkym");
    Store(1, u"C:\\data\\A.vyrkym", &a);
    Store(2, u"D:\\exp\\two.vyrkym");
    Pane& pane = Build();
    ASSERT_TRUE(Shown(OpenAll(pane)));

    Click(OpenAll(pane));
    // Rows 0 and 2 are opened in that order. A in row 1 is already open and is not opened again.
    EXPECT_EQ(app.documents.opened, (std::vector<std::u16string>{u"D:\\exp\\one.vyrkym", u"D:\\exp\\two.vyrkym"}));
    EXPECT_NE(pane.mDocuments[0], nullptr);
    EXPECT_NE(pane.mDocuments[2], nullptr);
    // C keeps row 3, the first one free of stored files, after the lists have been rebuilt for the
    // newly opened files.
    EXPECT_EQ(pane.mDocuments[3], c.Identity());
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_FALSE(Shown(*pane.mRows[i].mOpen)) << i;
    EXPECT_FALSE(Shown(OpenAll(pane)));

    ASSERT_EQ(progress.windows.size(), 1u);
    const ScheduleFakes::FakeProgress& window = *progress.windows[0];
    EXPECT_EQ(window.title, u"Open All");
    EXPECT_EQ(window.shown.front(), u"opened |");
    // Each listed row counts as one step out of eight, whether or not it needed opening: 1/8 gives
    // 12 %, 2/8 gives 25 %, 3/8 gives 37 % and 4/8 gives 50 %. With four rows listed, the run
    // therefore ends at 50 %.
    EXPECT_EQ(window.Texts(), (std::vector<std::u16string>{u"12 %", u"25 %", u"37 %", u"50 %"}));
    EXPECT_EQ(window.shown[1], u"text 12 %");
    EXPECT_EQ(window.shown[2], u"button Stop");
    // The progress window is a counted object, and a count above zero here would mean that the
    // pane had kept it.
    EXPECT_EQ(window.references, 0) << "released at the end";
}

TEST_F(NoneHwTypeSubpaneTest, OpenAllGoesOnWhenAFileIsNotMadeAndShowsEachRunsProgressAfresh)
{
    // This path is not made findable, so opening it leads to the question.
    Store(0, u"D:\\exp\\gone.vyrkym");
    Findable(u"D:\\exp\\two.vyrkym", u"two.vyrkym");
    Store(1, u"D:\\exp\\two.vyrkym");
    progress.windows.clear();
    Pane& pane = Build();
    // One answer is enough, since row 1 is found without asking.
    ModalScript::QueueAnswer(IDNO, u"could not be found");
    Click(OpenAll(pane));
    EXPECT_EQ(pane.mDocuments[0], nullptr);
    // The declined row does not end the run; the row after it is still opened.
    EXPECT_NE(pane.mDocuments[1], nullptr);
    EXPECT_TRUE(Shown(OpenAll(pane))) << "row 0 is still missing";

    // Row 0 is still missing and asks again, so the second run needs an answer of its own.
    ModalScript::QueueAnswer(IDNO, u"could not be found");
    Click(OpenAll(pane));
    ASSERT_EQ(progress.windows.size(), 2u);
    // Two listed rows make two steps, and the second run starts again at 12 % in a new window
    // instead of going on from 25 %.
    EXPECT_EQ(progress.windows[0]->Texts(), (std::vector<std::u16string>{u"12 %", u"25 %"}));
    EXPECT_EQ(progress.windows[1]->Texts(), (std::vector<std::u16string>{u"12 %", u"25 %"}));
}

TEST_F(NoneHwTypeSubpaneTest, WhileTheHostSamplesNothingCanBeOpenedAndCloneAllStaysOff)
{
    ScheduleFakes::FakeDataFile& a = Open(u"C:\\data\\A.vyrkym", u"A.vyrkym");
    Store(1, u"D:\\exp\\gone.vyrkym");
    a.control.sampling = true;
    // The sampling state is taken from the current document, so it must be set before Build lays
    // out the buttons.
    engine->mCurrentDocument = a.Identity();
    Pane& pane = Build();
    // This covers hidden buttons too, so none is left enabled if it is shown later.
    for (Pane::FileRow& row : pane.mRows)
        EXPECT_FALSE(Enabled(*row.mOpen));
    // The button stays visible for the missing file but cannot be pressed, whereas Open All is
    // hidden altogether.
    EXPECT_TRUE(Shown(*pane.mRows[1].mOpen));
    EXPECT_FALSE(Shown(OpenAll(pane)));
    Click(*pane.mRows[0].mCheck);
    EXPECT_TRUE(pane.mRows[0].mCheck->IsChecked());
    // A checked row would normally enable Clone All, but sampling overrides it.
    EXPECT_FALSE(IsWindowEnabled(cloneAll));
    // Cleared so that the engine does not go into the teardown with a pointer to the test's
    // document.
    engine->mCurrentDocument = nullptr;
}

TEST_F(NoneHwTypeSubpaneTest, MoreFilesThanRowsLeaveTheRowsHidden)
{
    for (int i = 0; i < 9; ++i)
        Open(u"C:\\d\\f" + std::u16string(1, u'0' + i) + u".vyrkym", u"f.vyrkym");
    Pane& pane = Build();
    // When the files do not fit, the pane shows no rows at all instead of the first eight, which
    // would hide the ninth without a word.
    for (Pane::FileRow& row : pane.mRows)
        EXPECT_FALSE(Shown(*row.mCheck));
    EXPECT_FALSE(Shown(OpenAll(pane)));
}

TEST_F(NoneHwTypeSubpaneTest, ARowLeftFreeBetweenStoredRowsStaysHidden)
{
    ScheduleFakes::FakeDataFile& cat = Open(u"D:\\exp\\cat.vyrkym", u"cat.vyrkym");
    // Leaves no other open file that could fill the gap at row 1.
    app.documents.documents = {cat.Identity()};
    Store(0, u"D:\\exp\\mouse.vyrkym");
    Store(2, u"D:\\exp\\cat.vyrkym", &cat);
    Pane& pane = Build();
    EXPECT_TRUE(Shown(*pane.mRows[0].mCheck));
    // The empty list entry for row 1 hides its controls, and row 2 still matches the file stored
    // there.
    EXPECT_FALSE(Shown(*pane.mRows[1].mCheck));
    EXPECT_FALSE(Shown(*pane.mRows[1].mOpen));
    EXPECT_TRUE(Shown(*pane.mRows[2].mCheck));
}

TEST_F(NoneHwTypeSubpaneTest, TheSubpaneDrawsAsItsPicture)
{
    Open(u"C:\\data\\Rat 3.vyrkym", u"Rat 3.vyrkym");
    Open(u"", u"Mouse");
    Store(0, u"D:\\exp\\cage 7.vyrkym");
    // Selected without an open file, row 0 brings its marker, its Open button and Open All into
    // the picture.
    Record().mFiles[0].mSelected = true;
    Pane& pane = Build(false);
    // Row 1 is the unsaved Mouse, opened last. Checking it gives the picture a checked row whose
    // file is open.
    pane.mRows[1].mCheck->Check();
    // The pane is a child window, so it becomes visible only once its parent is shown.
    ShowWindow(settings, SW_SHOW);
    EXPECT_TRUE(DrawsAsPicture(pane.GetHandle(), "none-subpane"));
}

} // namespace
