// The sub-pane base's data-file rows: the texts a document gives, and the lists rebuilt so that
// list index and row index agree, also when the rows with stored paths leave a gap; and the
// sub-pane as the child dialog of its template.
#include "TestSubpane.h"
#include "schedule/EngineFixture.h"

#include "hardware/HwTypeSubpaneBase.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

using namespace KymoRecurra;

namespace {

class HwTypeSubpaneBaseTest : public EngineTest {
protected:
    void SetUp() override
    {
        // The base fixture comes up first and goes down last, so the fake application is installed
        // and revoked while the base fixture is up.
        EngineTest::SetUp();
        Initialize();
        app.Install();
    }
    void TearDown() override
    {
        app.Revoke();
        EngineTest::TearDown();
    }

    // Copies the names into standard strings so that a whole list can be compared, order and
    // length included, in one expectation.
    std::vector<std::u16string> Names() const
    {
        std::vector<std::u16string> names;
        for (const VYR::String& name : subpane.mNames)
            names.emplace_back(name.View());
        return names;
    }
    // Makes a row look like one from a loaded schedule. A null document means that its file is not
    // open; the two document fields are set together so that they agree.
    static void Store(SchedFileSlot& row, const char16_t* path, IKymoDocument* document = nullptr)
    {
        row.mHasPath = true;
        row.mPath = path;
        row.mDocument = document;
        row.mDocumentIface = document;
    }

    TestSubpane subpane{nullptr, nullptr};
    HwTypeSubpaneBase::Rows rows;
};

TEST_F(HwTypeSubpaneBaseTest, ADocumentsTextsComeFromItsPathAndTitle)
{
    struct Case {
        const char16_t* path;
        const char16_t* title;
        bool preferFullPath;
        const char16_t* text;
        const char16_t* shownTitle;
    };
    // The extension is matched by case: ".vyrkym" is stripped from the title and not added twice,
    // while ".VYRKYM" counts as part of the name and gets a second extension. An empty path falls
    // back to the title even when the full path is preferred.
    const Case cases[] = {
        {u"", u"Rat 3", true, u"Rat 3.vyrkym", u"Rat 3"},
        {u"", u"Rat 3.vyrkym", true, u"Rat 3.vyrkym", u"Rat 3"},
        {u"C:\\Data\\Rat 3.vyrkym", u"Rat 3.vyrkym", true, u"C:\\Data\\Rat 3.vyrkym", u"Rat 3"},
        {u"C:\\Data\\Rat 3.vyrkym", u"Rat 3", false, u"Rat 3.vyrkym", u"Rat 3"},
        {u"C:\\Data\\Rat 3.VYRKYM", u"Rat 3.VYRKYM", false, u"Rat 3.VYRKYM.vyrkym", u"Rat 3.VYRKYM"},
    };
    for (const Case& c : cases) {
        ScheduleFakes::FakeDataFile& file = files.emplace_back(c.path, c.title);
        VYR::String text;
        VYR::String title;
        EXPECT_TRUE(HwTypeSubpaneBase::GetDocumentPath(0, file.Identity(), &text, c.preferFullPath));
        EXPECT_TRUE(HwTypeSubpaneBase::GetDocumentTitle(0, file.Identity(), &title));
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(title, c.shownTitle);
    }
}

TEST_F(HwTypeSubpaneBaseTest, StoredRowsKeepTheirPlacesAndOtherFilesFillTheFreeRows)
{
    ScheduleFakes::FakeDataFile& a = OpenFile(u"C:\\d\\A.vyrkym");
    ScheduleFakes::FakeDataFile& b = OpenFile(u"C:\\d\\B.vyrkym");
    files.back().title = u"B.vyrkym";
    a.title = u"A.vyrkym";

    // Three stored rows at the top: rows 0 to 2, then B (enumerated last) and A.
    Store(rows[0], u"D:\\exp\\mouse.vyrkym");
    Store(rows[1], u"D:\\exp\\rat.vyrkym");
    Store(rows[2], u"D:\\exp\\cat.vyrkym");
    // True lists full paths. The stored rows keep indexes 0 to 2, and the open files follow with
    // the last enumerated first.
    ASSERT_TRUE(subpane.RefreshDocumentList(true, rows));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"D:\\exp\\mouse.vyrkym", u"D:\\exp\\rat.vyrkym",
                                                    u"D:\\exp\\cat.vyrkym", u"C:\\d\\B.vyrkym", u"C:\\d\\A.vyrkym"}));
    // A file that is not open still gets a title, taken from its stored path without folder and
    // extension.
    EXPECT_EQ(subpane.mTitles[0], u"mouse");
    EXPECT_EQ(subpane.mDocuments[0], nullptr);
    EXPECT_EQ(subpane.mDocuments[3], b.Identity());
    EXPECT_EQ(subpane.mDocuments[4], a.Identity());

    // Rows 0 and 2 stored, row 2's file open: B takes the free row 1, A row 3.
    rows = {};
    ScheduleFakes::FakeDataFile& cat = OpenFile(u"D:\\exp\\cat.vyrkym");
    cat.title = u"cat.vyrkym";
    Store(rows[0], u"D:\\exp\\mouse.vyrkym");
    // The cat file is open and also stored. It must be recognised by its document, or it would be
    // listed a second time and push A further down.
    Store(rows[2], u"D:\\exp\\cat.vyrkym", cat.Identity());
    // With short names asked for, the open files show as file names, but the mouse row, which has
    // no document, still shows its stored path.
    ASSERT_TRUE(subpane.RefreshDocumentList(false, rows));
    EXPECT_EQ(Names(),
              (std::vector<std::u16string>{u"D:\\exp\\mouse.vyrkym", u"B.vyrkym", u"cat.vyrkym", u"A.vyrkym"}));
    // The full path is kept beside the short name, whichever of the two is listed.
    EXPECT_EQ(subpane.mFullPaths[2], u"D:\\exp\\cat.vyrkym");
    EXPECT_EQ(subpane.mDocuments[1], b.Identity());
    EXPECT_EQ(subpane.mDocuments[2], cat.Identity());
    EXPECT_EQ(subpane.mDocuments[3], a.Identity());

    // A gap that no other file fills is listed empty, so that row 5 stays at index 5.
    rows = {};
    // Leaves the cat as the sole open file. It already has row 5, so nothing can fill rows 1 to 4.
    app.documents.documents = {cat.Identity()};
    Store(rows[0], u"D:\\exp\\mouse.vyrkym");
    Store(rows[5], u"D:\\exp\\cat.vyrkym", cat.Identity());
    ASSERT_TRUE(subpane.RefreshDocumentList(true, rows));
    // Rows 0 to 5 make six entries, four of them empty. Without the empty ones the cat would land
    // at index 1 and no longer match its row.
    ASSERT_EQ(subpane.mNames.size(), 6u);
    EXPECT_TRUE(subpane.mNames[1].IsEmpty());
    EXPECT_EQ(subpane.mNames[5], u"D:\\exp\\cat.vyrkym");
}

TEST_F(HwTypeSubpaneBaseTest, FilesThatDoNotFitFailTheRefresh)
{
    for (int i = 0; i < 9; ++i)
        OpenFile(u"C:\\d\\f" + std::u16string(1, u'0' + i) + u".vyrkym");
    EXPECT_FALSE(subpane.RefreshDocumentList(true, rows)) << "nine files for eight rows";

    // Two open files remain and seven of the eight rows are stored, so one file is left over. The
    // stored rows count against the space just as open files do.
    app.documents.documents.resize(2);
    for (std::size_t i = 0; i < 7; ++i)
        Store(rows[i], u"D:\\exp\\x.vyrkym");
    EXPECT_FALSE(subpane.RefreshDocumentList(true, rows)) << "two files for one free row";
}

TEST_F(HwTypeSubpaneBaseTest, DecliningToCreateAMissingFileLeavesTheRowAndTheActiveLists)
{
    HWND settings = CreateWindowExW(0, WC_STATICW, u"Recurra Settings", WS_POPUP, 0, 0, 600, 560, nullptr, nullptr,
                                    nullptr, nullptr);
    TestSubpane pane(settings, engine.get());
    ASSERT_TRUE(pane.Create());
    Store(rows[1], u"D:\\exp\\gone.vyrkym");
    // The answer is queued before the call because the question is modal and would otherwise have
    // no one to answer it.
    ModalScript::QueueAnswer(IDNO, u"The specified Kymorex data file could not be found.");
    VYR::String path;
    EXPECT_FALSE(pane.OpenDataFile(rows, 1, &path, true));
    EXPECT_EQ(rows[1].mDocument, nullptr);
    EXPECT_TRUE(engine->mActiveSlots.empty());
    // The opening mark must be taken back on the declined path too, not just after a successful
    // open.
    EXPECT_FALSE(engine->mOpeningDocument);
    ASSERT_FALSE(ModalScript::Recorded().empty());
    EXPECT_EQ(ModalScript::Recorded().back().owner, pane.GetHandle()); // the question is the sub-pane's
    DestroyWindow(settings);
}

TEST_F(HwTypeSubpaneBaseTest, TheSubpaneIsAChildDialogOfItsTemplateInsideTheSettingsDialog)
{
    HWND settings = CreateWindowExW(0, WC_STATICW, u"Recurra Settings", WS_POPUP, 0, 0, 600, 560, nullptr, nullptr,
                                    nullptr, nullptr);
    // Gives the settings window the focus first, so that the check below can show whether creating
    // the pane took it away.
    SetFocus(settings);
    auto pane = std::make_unique<TestSubpane>(settings, engine.get());
    // Construction makes no window; Create does, and it can fail, so it must come before any use
    // of the handle.
    EXPECT_EQ(pane->GetHandle(), nullptr);
    ASSERT_TRUE(pane->Create()) << pane->GetCreationError().size();
    // Kept as a plain handle because the pane object will be gone when the window is checked at
    // the end.
    HWND window = pane->GetHandle();
    EXPECT_EQ(GetParent(window), settings);
    EXPECT_TRUE(GetWindowLongW(window, GWL_STYLE) & WS_CHILD);
    // With the 6 by 13 units checked below, the width is 378 * 6 / 4 = 567 and the height 186 * 13
    // / 8 = 302.25, cut to 302.
    EXPECT_EQ(pane->GetClientRect(), owl::TRect(0, 0, 567, 302)); // 378 x 186 dialog units
    EXPECT_EQ(pane->mDialogUnits.cx, 6);
    EXPECT_EQ(pane->mDialogUnits.cy, 13);
    EXPECT_NE(pane->GetDlgItem(1115), nullptr);
    EXPECT_EQ(GetFocus(), settings); // a sub-pane leaves the focus to its dialog
    EXPECT_EQ(pane->mDialog, nullptr);
    LOGFONTW plain{};
    LOGFONTW bold{};
    ASSERT_TRUE(pane->mFont.GetObject(plain));
    ASSERT_TRUE(pane->mBoldFont.GetObject(bold));
    // The bold font is the dialog's own font with another weight; a different face or height would
    // make bold and plain texts look mismatched.
    EXPECT_EQ(std::u16string(bold.lfFaceName), std::u16string(plain.lfFaceName));
    EXPECT_EQ(bold.lfHeight, plain.lfHeight);
    EXPECT_EQ(bold.lfWeight, FW_BOLD);

    // The proxy deletes it through the base; its window goes with it, the settings dialog stays.
    std::unique_ptr<HwTypeSubpaneBase> owned = std::move(pane);
    // Deletes the derived pane through a pointer to its base, which relies on the base's virtual
    // destructor to reach the derived part and the window.
    owned.reset();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_TRUE(IsWindow(settings));
    DestroyWindow(settings);
}

} // namespace
