// The dialogs in which the user picks a schedule settings file or the folder of a clone, as the
// modal script sees them.
#include "platform/win32/FileDialog.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/FolderDialog.h"
#include "platform/win32/ModalScript.h"
#include "schedule/SchedulePaths.h"
#include "ui/CloneFolderDialog.h"
#include "ui/ScheduleFileDialog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

// Gives each test an empty modal script and a drive C: in a temporary folder, so that file and
// folder dialogs are answered by the script and paths resolve away from the real disk.
class ScheduleFileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The script is shared by the whole process. Clearing it here makes at(0) the first dialog
        // of this test.
        ModalScript::Reset();
        mRoot = std::filesystem::temp_directory_path() /
                ("schedfiledialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "Docs");
        PlatformFiles::SetDriveRoot(u'C', mRoot.string());
    }
    void TearDown() override
    {
        ModalScript::Reset();
        PlatformFiles::ClearDriveRoots();
        // Puts back the failure that the last test switches on, which would otherwise reach tests
        // that run later.
        PlatformFiles::FailDocumentsFolder(false);
        PlatformFiles::SetDocumentsFolder(u"");
        std::filesystem::remove_all(mRoot);
    }
    std::filesystem::path mRoot;
};

TEST(ScheduleFileExtensionTest, AnExtensionIsAppendedUnlessThePathEndsWithItInAnyCase)
{
    // Only the end of the path counts, dot included: week1.vyrsched.bak gets the extension again,
    // and so does week1vyrsched, which has the letters but no dot.
    const struct {
        const char16_t* path;
        const char16_t* result;
    } cases[] = {
        {u"C:\\week1", u"C:\\week1.vyrsched"},
        {u"C:\\week1.vyrsched", u"C:\\week1.vyrsched"},
        {u"C:\\week1.VYRSCHED", u"C:\\week1.VYRSCHED"},
        {u"C:\\week1.vyrsched.bak", u"C:\\week1.vyrsched.bak.vyrsched"},
        {u"C:\\week1vyrsched", u"C:\\week1vyrsched.vyrsched"},
        {u"", u".vyrsched"},
    };
    // The extension is passed without its dot, which WithExtension adds itself.
    for (const auto& c : cases)
        EXPECT_EQ(KymoRecurra::WithExtension(c.path, u"vyrsched"), c.result);
}

TEST(ScheduleFileFilterTest, TheOneTypeIsDescribedAndEndsInADoubleNul)
{
    const std::u16string filter = KymoRecurra::ScheduleFileFilter();
    // The length is given because the literal holds NULs and would otherwise stop at the first. 33
    // characters and a NUL, then 10 and a NUL, make 45.
    EXPECT_EQ(filter, std::u16string(u"Kymorex Recurra File (*.vyrsched)\0*.vyrsched\0", 45));
    // The string's own terminator, just past its length, supplies the second NUL that ends the
    // list for Windows.
    EXPECT_EQ(filter.c_str()[45], u'\0');
}

TEST_F(ScheduleFileDialogTest, TheSaveDialogOffersTheTypeInTheFolderAndTheDefaultExtension)
{
    ModalScript::QueuePathAnswer(ModalScript::kFileDialogKind, u"week1");
    std::u16string path;
    ASSERT_TRUE(KymoRecurra::AskScheduleFile(reinterpret_cast<HWND>(0x42), true, u"C:\\Docs", path));
    // The bare name answered above comes back with the folder offered and the extension added.
    EXPECT_EQ(path, u"C:\\Docs\\week1.vyrsched");
    const ModalScript::Moment moment = ModalScript::Recorded().at(0);
    EXPECT_EQ(moment.caption, u"Save As");
    EXPECT_EQ(moment.style, 0x80006u);
    EXPECT_EQ(moment.owner, reinterpret_cast<HWND>(0x42));
    // The script records a tab where the filter has a NUL between description and pattern.
    EXPECT_EQ(moment.offered.at(u"types"), u"Kymorex Recurra File (*.vyrsched)\t*.vyrsched");
    EXPECT_EQ(moment.offered.at(u"folder"), u"C:\\Docs");
    EXPECT_EQ(moment.offered.at(u"extension"), u"vyrsched");

    ModalScript::QueuePathAnswer(ModalScript::kFileDialogKind, u"");
    // The same function with false in place of true opens the other dialog. The caption is read at
    // index 1, since the save dialog remains recorded at 0.
    EXPECT_FALSE(KymoRecurra::AskScheduleFile(nullptr, false, u"C:\\Docs", path));
    EXPECT_EQ(ModalScript::Recorded().at(1).caption, u"Open");
}

TEST_F(ScheduleFileDialogTest, TheCloneFolderIsChosenWithItsTitleAndMayBeMade)
{
    ModalScript::QueuePathAnswer(ModalScript::kFolderDialogKind, u"C:\\Week 2");
    std::u16string folder;
    ASSERT_TRUE(KymoRecurra::AskCloneFolder(reinterpret_cast<HWND>(0x42), folder));
    EXPECT_EQ(folder, u"C:\\Week 2");
    // SetUp did not make this folder, so choosing it is what created it.
    EXPECT_TRUE(std::filesystem::is_directory(mRoot / "Week 2"));
    const ModalScript::Moment moment = ModalScript::Recorded().at(0);
    EXPECT_EQ(moment.text, u"Select New Folder\n\nClone All creates new data files with the same settings");
    // The style that gives the folder dialog its button for making a new folder.
    EXPECT_EQ(moment.style, BIF_NEWDIALOGSTYLE);

    ModalScript::QueuePathAnswer(ModalScript::kFolderDialogKind, u"");
    EXPECT_FALSE(KymoRecurra::AskCloneFolder(nullptr, folder));
}

TEST_F(ScheduleFileDialogTest, TheDocumentsFolderMayBeMissing)
{
    PlatformFiles::SetDocumentsFolder(u"C:\\Docs");
    std::u16string folder;
    ASSERT_TRUE(KymoRecurra::DocumentsFolder(folder));
    EXPECT_EQ(folder, u"C:\\Docs");
    // The failure outweighs the folder set above, so callers must look at the result before they
    // use the path.
    PlatformFiles::FailDocumentsFolder(true);
    EXPECT_FALSE(KymoRecurra::DocumentsFolder(folder));
}

} // namespace
