// The open and save dialogs as moments of the modal script: what they show, how a typed path
// becomes the path handed out, and which answers they refuse.
#include "platform/win32/FileDialog.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// The list alternates labels and patterns, each ended by a null, and an empty string ends the
// whole. The last written null and the literal's own terminator together supply that ending.
constexpr char16_t kFilter[] = u"Kymorex Recurra File (*.vyrsched)\0*.vyrsched\0All Files\0*.*\0";
constexpr DWORD kSaveFlags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;

// Each test gets its own folder on disk standing for drive C, with Docs as the initial folder and
// a structure filled in for a save. The tests then change only the fields they are about.
class FileDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ModalScript::Reset();
        // The test's name keeps the folders of different tests apart, which matters because
        // TearDown deletes the whole tree.
        mRoot = std::filesystem::temp_directory_path() /
                ("filedialog-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(mRoot / "Docs");
        PlatformFiles::SetDriveRoot(u'C', mRoot.string());
        mDialog.lStructSize = sizeof(OPENFILENAMEW);
        // The value is arbitrary; it is only compared with the owner that the moment reports.
        mDialog.hwndOwner = reinterpret_cast<HWND>(0x42);
        mDialog.lpstrFilter = kFilter;
        mDialog.lpstrFile = mBuffer;
        // Counted in characters, not bytes, and it must match the length of mBuffer.
        mDialog.nMaxFile = 260;
        mDialog.lpstrInitialDir = u"C:\\Docs";
        mDialog.lpstrDefExt = u"vyrsched";
        mDialog.Flags = kSaveFlags;
    }
    void TearDown() override
    {
        // A handler may hold references to locals of a test body that has already ended, so it
        // must not outlive the test. Answers left in the queue would likewise reach the next test.
        ModalScript::SetUnexpectedHandler({});
        ModalScript::Reset();
        PlatformFiles::ClearDriveRoots();
        std::filesystem::remove_all(mRoot);
    }
    // The stream is a temporary, so the file is written and closed by the end of the statement and
    // exists before a dialog looks for it.
    void MakeFile(const std::string& name) { std::ofstream(mRoot / "Docs" / name) << "x"; }
    // Must run before the dialog is called, because the call takes its answer from the queue. An
    // empty path stands for Cancel.
    static void Answer(std::u16string path) { ModalScript::QueuePathAnswer(ModalScript::kFileDialogKind, std::move(path)); }

    std::filesystem::path mRoot;
    char16_t mBuffer[260] = {};
    OPENFILENAMEW mDialog{};
};

TEST_F(FileDialogTest, TheMomentShowsTheTypesTheFolderAndTheDefaultExtension)
{
    // The index counts from one, so 2 selects All Files and the moment's type is *.*. The default
    // extension is still appended to week1.
    mDialog.nFilterIndex = 2;
    Answer(u"week1");
    ASSERT_TRUE(GetSaveFileNameW(&mDialog));
    const ModalScript::Moment moment = ModalScript::Recorded().at(0);
    EXPECT_EQ(moment.kind, ModalScript::kFileDialogKind);
    EXPECT_EQ(moment.caption, u"Save As");
    // The text carries the labels alone; the offered types pair each label with its pattern by a
    // tab, one pair to a line.
    EXPECT_EQ(moment.text, u"Kymorex Recurra File (*.vyrsched)\nAll Files");
    EXPECT_EQ(moment.style, kSaveFlags);
    EXPECT_EQ(moment.owner, mDialog.hwndOwner);
    EXPECT_EQ(moment.offered.at(u"types"), u"Kymorex Recurra File (*.vyrsched)\t*.vyrsched\nAll Files\t*.*");
    EXPECT_EQ(moment.offered.at(u"type"), u"*.*");
    EXPECT_EQ(moment.offered.at(u"folder"), u"C:\\Docs");
    EXPECT_EQ(moment.offered.at(u"extension"), u"vyrsched");
    EXPECT_EQ(moment.path, u"C:\\Docs\\week1.vyrsched");
    EXPECT_EQ(moment.answer, IDOK);
}

TEST_F(FileDialogTest, ATypedPathLiesInTheOfferedFolderAndGetsTheDefaultExtensionWhenItHasNone)
{
    const struct {
        const char16_t* typed;
        const char16_t* handed;
        WORD offset;
        WORD extension;
    } cases[] = {
        {u"week1", u"C:\\Docs\\week1.vyrsched", 8, 14},
        {u"week1.VYRSCHED", u"C:\\Docs\\week1.VYRSCHED", 8, 14},
        {u"week1.txt", u"C:\\Docs\\week1.txt", 8, 14},
        {u"rats\\week1", u"C:\\Docs\\rats\\week1.vyrsched", 13, 19},
        {u"D:\\other\\week1", u"D:\\other\\week1.vyrsched", 9, 15},
        {u"/tmp/week1", u"/tmp/week1.vyrsched", 5, 11},
    };
    // The flags ask for a prompt before overwriting, but the cases count on no such file being
    // there, so one queued answer per call is enough. Without OFN_PATHMUSTEXIST the absent folder
    // rats is accepted too.
    for (const auto& c : cases) {
        Answer(c.typed);
        ASSERT_TRUE(GetSaveFileNameW(&mDialog)) << Utf16ToUtf8(c.typed);
        EXPECT_EQ(std::u16string(mBuffer), c.handed);
        EXPECT_EQ(mDialog.nFileOffset, c.offset);
        EXPECT_EQ(mDialog.nFileExtension, c.extension);
    }
}

TEST_F(FileDialogTest, CancelHandsOutNothingAndIsNoError)
{
    // copy writes no terminator; the zero-filled buffer supplies it. The old content shows both
    // that a Cancel leaves the buffer alone and that the dialog offers it as the file name.
    std::u16string(u"kept").copy(mBuffer, 4);
    Answer(u"");
    EXPECT_FALSE(GetOpenFileNameW(&mDialog));
    // Zero is how a caller tells a Cancel from a failure, since both return FALSE.
    EXPECT_EQ(CommDlgExtendedError(), 0u);
    EXPECT_EQ(std::u16string(mBuffer), u"kept");
    EXPECT_EQ(ModalScript::Recorded().at(0).caption, u"Open");
    EXPECT_EQ(ModalScript::Recorded().at(0).offered.at(u"file"), u"kept");
}

TEST_F(FileDialogTest, APathThatNoFileCanHaveIsRefusedWithTheReason)
{
    // The limit includes the terminator. C:\Docs\a-rather-long-name.vyrsched needs 35 characters
    // and one more, so it cannot fit. C:\Docs\week<1>.vyrsched fills all 24 before its terminator,
    // yet the bad name is the error expected.
    mDialog.nMaxFile = 24;
    const struct {
        const char16_t* typed;
        DWORD error;
        const char16_t* reason;
    } cases[] = {
        {u"week<1>", FNERR_INVALIDFILENAME, u"no file name can hold"},
        {u"week:1", FNERR_INVALIDFILENAME, u"no file name can hold"},
        {u"rats\\", FNERR_INVALIDFILENAME, u"names a folder"},
        {u"C:\\", FNERR_INVALIDFILENAME, u"names a folder"},
        {u"C:\\Docs", FNERR_INVALIDFILENAME, u"is a folder"},
        {u"a-rather-long-name", FNERR_BUFFERTOOSMALL, u"buffer of 24 characters"},
    };
    for (const auto& c : cases) {
        // Empties the record, so that the moment read at index 0 belongs to this case.
        ModalScript::Reset();
        Answer(c.typed);
        EXPECT_FALSE(GetSaveFileNameW(&mDialog));
        EXPECT_EQ(CommDlgExtendedError(), c.error);
        const ModalScript::Moment moment = ModalScript::Recorded().at(0);
        EXPECT_NE(moment.error.find(c.reason), std::u16string::npos) << Utf16ToUtf8(moment.error);
        // A refused answer is recorded as a Cancel with no path; only the error text sets it apart
        // from a real one.
        EXPECT_EQ(moment.answer, IDCANCEL);
        EXPECT_EQ(moment.path, u"");
    }
}

TEST_F(FileDialogTest, AnOkWithoutAPathIsRefused)
{
    // This form of answer presses a button without naming a path.
    ModalScript::QueueAnswer(IDOK);
    EXPECT_FALSE(GetOpenFileNameW(&mDialog));
    EXPECT_NE(ModalScript::Recorded().at(0).error.find(u"needs the path"), std::u16string::npos);
}

TEST_F(FileDialogTest, MustExistFlagsRefuseWhatIsNotThere)
{
    MakeFile("there.vyrsched");
    mDialog.Flags = OFN_EXPLORER | OFN_FILEMUSTEXIST;
    Answer(u"missing");
    EXPECT_FALSE(GetOpenFileNameW(&mDialog));
    // The default extension is added before the check, so this finds there.vyrsched.
    Answer(u"there");
    EXPECT_TRUE(GetOpenFileNameW(&mDialog));
    // This flag asks only for the folder: nowhere is missing and fails, while new passes because
    // Docs exists, though the file does not.
    mDialog.Flags = OFN_EXPLORER | OFN_PATHMUSTEXIST;
    Answer(u"nowhere\\new");
    EXPECT_FALSE(GetSaveFileNameW(&mDialog));
    Answer(u"new");
    EXPECT_TRUE(GetSaveFileNameW(&mDialog));
}

TEST_F(FileDialogTest, SavingOverAFileAsksFirstAndNoKeepsTheDialogOpen)
{
    MakeFile("week1.vyrsched");
    // The answers are queued in the order they are used up: a path, the No to the prompt, then
    // another path for the dialog that is still open. All this happens within a single call.
    Answer(u"week1");
    ModalScript::QueueAnswer(IDNO, u"week1.vyrsched already exists.");
    Answer(u"week2");
    ASSERT_TRUE(GetSaveFileNameW(&mDialog));
    EXPECT_EQ(std::u16string(mBuffer), u"C:\\Docs\\week2.vyrsched");
    const auto recorded = ModalScript::Recorded();
    // The dialog, the prompt and the dialog again each leave a moment.
    ASSERT_EQ(recorded.size(), 3u);
    EXPECT_EQ(recorded[1].kind, ModalScript::kMessageBoxKind);
    EXPECT_EQ(recorded[1].caption, u"Confirm Save As");
    EXPECT_EQ(recorded[1].style, MB_YESNO | MB_ICONWARNING);

    ModalScript::Reset();
    Answer(u"week1");
    ModalScript::QueueAnswer(IDYES);
    ASSERT_TRUE(GetSaveFileNameW(&mDialog));
    EXPECT_EQ(std::u16string(mBuffer), u"C:\\Docs\\week1.vyrsched");

    // Opening a file asks nothing.
    ModalScript::Reset();
    Answer(u"week1");
    ASSERT_TRUE(GetOpenFileNameW(&mDialog));
    // The flags still include OFN_OVERWRITEPROMPT, so it is the open call itself that disregards
    // it.
    EXPECT_EQ(ModalScript::Recorded().size(), 1u);
}

TEST_F(FileDialogTest, AStructureThatCannotBeUsedTakesNoMoment)
{
    // Each case spoils one field of a fresh copy, so the error code can be put down to that field
    // alone.
    OPENFILENAMEW wrongSize = mDialog;
    wrongSize.lStructSize = 76;
    EXPECT_FALSE(GetOpenFileNameW(&wrongSize));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_STRUCTSIZE);
    OPENFILENAMEW noBuffer = mDialog;
    noBuffer.lpstrFile = nullptr;
    EXPECT_FALSE(GetOpenFileNameW(&noBuffer));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    OPENFILENAMEW several = mDialog;
    several.Flags |= OFN_ALLOWMULTISELECT;
    EXPECT_FALSE(GetOpenFileNameW(&several));
    EXPECT_EQ(CommDlgExtendedError(), CDERR_INITIALIZATION);
    EXPECT_TRUE(ModalScript::Recorded().empty());
}

TEST_F(FileDialogTest, AFolderAnswerDoesNotAnswerAFileDialog)
{
    ModalScript::QueuePathAnswer(ModalScript::kFolderDialogKind, u"C:\\Docs");
    std::u16string seen;
    // The handler is called when no queued answer fits the dialog. Its IDCANCEL ends the call, and
    // the folder answer stays in the queue, as the count of 1 below shows.
    ModalScript::SetUnexpectedHandler([&](const ModalScript::Moment& moment) {
        seen = moment.kind;
        return IDCANCEL;
    });
    EXPECT_FALSE(GetOpenFileNameW(&mDialog));
    EXPECT_EQ(seen, ModalScript::kFileDialogKind);
    EXPECT_EQ(ModalScript::PendingAnswers(), 1u);
}

} // namespace
