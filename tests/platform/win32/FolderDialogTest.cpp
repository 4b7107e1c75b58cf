// The shell's folder chooser as a moment of the modal script, and the identifier lists it
// answers with.
#include "platform/win32/FileSystem.h"
#include "platform/win32/FolderDialog.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/TaskMemory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The line breaks are part of the text, which must reach the moment unchanged.
constexpr char16_t kTitle[] = u"Select New Folder\n\nClone All creates new data files with the same settings";

// Each test gets its own folder as drive C, holding one subfolder and one plain file, and a
// chooser that offers New Folder. mName and kTitle are handed over as pointers, so both have to
// outlive the call.
class FolderDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModalScript::Reset();
        mRoot = std::filesystem::temp_directory_path() /
                ("folderdialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "Week 2");
        std::ofstream(mRoot / "notes.txt") << "x";
        PlatformFiles::SetDriveRoot(u'C', mRoot.string());
        mBrowse.hwndOwner = reinterpret_cast<HWND>(0x42);
        mBrowse.pszDisplayName = mName;
        mBrowse.lpszTitle = kTitle;
        mBrowse.ulFlags = BIF_NEWDIALOGSTYLE;
    }
    void TearDown() override
    {
        // Handler, answers and drive map are shared beyond the fixture, so they are cleared before
        // the next test can meet them.
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
        PlatformFiles::ClearDriveRoots();
        std::filesystem::remove_all(mRoot);
    }
    static void Answer(std::u16string path)
    {
        ModalScript::QueuePathAnswer(ModalScript::kFolderDialogKind, std::move(path));
    }
    // The path of the folder chosen; empty when none was.
    std::u16string Choose()
    {
        // The list belongs to the caller, who reads the path from it first and then frees it.
        // After a Cancel it is null, which CoTaskMemFree accepts.
        PIDLIST_ABSOLUTE list = SHBrowseForFolderW(&mBrowse);
        // The question mark shows up in the result if the lookup leaves the buffer untouched; a
        // failed lookup must empty it.
        char16_t path[MAX_PATH] = {u'?'};
        const BOOL found = SHGetPathFromIDListW(list, path);
        CoTaskMemFree(list);
        // A list must yield a path, and a missing list must not.
        EXPECT_EQ(found != FALSE, list != nullptr);
        return path;
    }

    std::filesystem::path mRoot;
    char16_t mName[MAX_PATH] = {};
    BROWSEINFOW mBrowse{};
};

TEST_F(FolderDialogTest, AChosenFolderComesBackAsAListWithItsPathAndName)
{
    Answer(u"C:\\Week 2");
    EXPECT_EQ(Choose(), u"C:\\Week 2");
    // The display name is only the last part of the path.
    EXPECT_EQ(std::u16string(mName), u"Week 2");
    const ModalScript::Moment moment = ModalScript::Recorded().at(0);
    EXPECT_EQ(moment.kind, ModalScript::kFolderDialogKind);
    EXPECT_EQ(moment.caption, u"Browse For Folder");
    EXPECT_EQ(moment.text, kTitle);
    EXPECT_EQ(moment.style, BIF_NEWDIALOGSTYLE);
    EXPECT_EQ(moment.owner, mBrowse.hwndOwner);
    EXPECT_EQ(moment.offered.at(u"root"), u"");
    EXPECT_EQ(moment.path, u"C:\\Week 2");
}

TEST_F(FolderDialogTest, AMissingFolderIsMadeOnlyWhenTheChooserOffersNewFolder)
{
    // SetUp makes Week 2 alone, so this folder has to be created by the chooser.
    Answer(u"C:\\Week 3");
    EXPECT_EQ(Choose(), u"C:\\Week 3");
    EXPECT_TRUE(std::filesystem::is_directory(mRoot / "Week 3"));

    // Replacing the flags drops BIF_NEWDIALOGSTYLE, and with it the right to create a folder. The
    // missing Week 4 is then refused.
    mBrowse.ulFlags = BIF_RETURNONLYFSDIRS;
    Answer(u"C:\\Week 4");
    EXPECT_EQ(Choose(), u"");
    EXPECT_FALSE(std::filesystem::exists(mRoot / "Week 4"));
    // The record already holds the moment for Week 3, so the refusal is the last one.
    EXPECT_NE(ModalScript::Recorded().back().error.find(u"no New Folder button"), std::u16string::npos);
}

TEST_F(FolderDialogTest, CancelAndRefusedAnswersGiveNoList)
{
    // The default flags allow new folders, so these refusals have other grounds. For
    // C:\nowhere\deeper it is the absent parent: only the last folder of a path may be missing.
    const struct {
        const char16_t* answer;
        const char16_t* reason; // empty: a Cancel, no error
    } cases[] = {
        {u"", u""},
        {u"Week 2", u"is not a full path"},
        {u"C:\\Week|2", u"no folder name can hold"},
        {u"C:\\notes.txt", u"is a file"},
        {u"C:\\nowhere\\deeper", u"cannot be made"},
    };
    for (const auto& c : cases) {
        ModalScript::Reset();
        Answer(c.answer);
        // With no list returned there is nothing to free.
        EXPECT_EQ(SHBrowseForFolderW(&mBrowse), nullptr);
        const ModalScript::Moment moment = ModalScript::Recorded().at(0);
        // A refusal looks like a Cancel to the program; the error text alone tells them apart.
        EXPECT_EQ(moment.answer, IDCANCEL);
        if (*c.reason == 0)
            EXPECT_EQ(moment.error, u"");
        else
            EXPECT_NE(moment.error.find(c.reason), std::u16string::npos);
    }
}

TEST_F(FolderDialogTest, ListsThatNameNoFolderGiveNoPath)
{
    char16_t path[MAX_PATH] = {u'?'};
    EXPECT_FALSE(SHGetPathFromIDListW(nullptr, path));
    EXPECT_EQ(path[0], 0);
    // An identifier list ends at an item whose two-byte size is zero, so these two bytes form a
    // valid list with no items. Like a null list, it gives no path.
    const unsigned char empty[2] = {0, 0};
    EXPECT_FALSE(SHGetPathFromIDListW(reinterpret_cast<PCIDLIST_ABSOLUTE>(empty), path));
    EXPECT_EQ(ILCreateFromPathW(u""), nullptr);
    PIDLIST_ABSOLUTE root = ILCreateFromPathW(u"C:\\");
    // The chooser only borrows the root list. It has to stay allocated until the call returns, and
    // the test frees it afterwards.
    mBrowse.pidlRoot = root;
    Answer(u"");
    // The queued Cancel means no list comes back, so the result can be dropped.
    SHBrowseForFolderW(&mBrowse);
    EXPECT_EQ(ModalScript::Recorded().at(0).offered.at(u"root"), u"C:\\");
    ILFree(root);
}

} // namespace
