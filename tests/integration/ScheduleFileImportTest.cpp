// The host opens schedule settings files through the module's settings-file class object: the
// class is registered with its file type, and ImportFile loads the schedule, with or without
// the flag of a file that the user opened.
#include "host/api/DllRegisterClassObjects.h"
#include "host/api/IDocFileDescr.h"
#include "host/api/IKymoFileImportClass.h"
#include "host/app/ExecutablePath.h"
#include "host/app/KymorexHost.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/FileSystem.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/ModalScript.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

// Builds the text of a settings file with one value per line, each ended by CR LF: a head of seven
// lines, then three records numbered 0 to 2.
std::string ScheduleFile()
{
    std::string text = "7\r\n0\r\n1\r\n3\r\n0\r\n0\r\n123456\r\n";
    // Each record has 51 lines: its number, 25 fixed values, 16 zeros, 8 question marks and the
    // closing line. With the head that makes 7 + 3 * 51 = 160 lines.
    for (int record = 0; record < 3; ++record) {
        text += std::to_string(record) +
                "\r\nDay?one\r\n0\r\n3.3\r\n300\r\n2\r\n0\r\n?\r\n3600\r\n2\r\n0\r\n?\r\n0\r\n0\r\n0\r\n0\r\n0\r\n1\r\n1\r\n"
                "0\r\n0\r\n0\r\n0\r\n1\r\n0\r\n-1\r\n";
        for (int i = 0; i < 16; ++i)
            text += "0\r\n";
        for (int i = 0; i < 8; ++i)
            text += "?\r\n";
        text += "123456\r\n";
    }
    return text;
}

// Gives each test its own temporary folder, seen by the module as drive E:, and a fresh host with
// the module loaded and registered.
class ScheduleFileImportTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "recurra-import-XXXXXX").string();
        // mkdtemp replaces the X's inside the string it is given, so the pattern has to be
        // writable and is copied to mFolder only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        PlatformFiles::SetDriveRoot(u'E', mFolder.string());
        // The extension in capitals is a settings file all the same.
        for (const char* name : {"day1.vyrsched", "DAY1.VYRSCHED"})
            std::ofstream(mFolder / name, std::ios::binary) << ScheduleFile();
        // Events and scripted answers are process-wide, so what an earlier test left is dropped
        // before the host exists.
        EventQueue::Clear();
        ModalScript::Reset();
        mHost = std::make_unique<Kymorex::KymorexHost>((mFolder / "preferences").string());
        std::string error;
        ASSERT_TRUE(mHost->LoadModule(Kymorex::PathBesideExecutable(u"Recurra.so"), error)) << error;
        ASSERT_EQ(mHost->RegisterModule(), kClassObjectsRegistered);
    }

    void TearDown() override
    {
        // The host goes first, while the drive and the event queue still serve it. Clearing the
        // queue afterwards also drops what its shutdown posted.
        mHost.reset();
        EventQueue::Clear();
        PlatformFiles::SetDriveRoot(u'E', "");
        // An answer still queued means that a box the test expected never appeared. It has to be
        // counted before Reset throws it away.
        EXPECT_EQ(ModalScript::PendingAnswers(), 0u);
        ModalScript::Reset();
        // The overload with an error code does not throw, so a failed removal cannot break the
        // teardown.
        std::error_code ignored;
        std::filesystem::remove_all(mFolder, ignored);
    }

    // Counts the dialogs shown so far in the test. Message boxes are recorded under another kind
    // and leave the count alone.
    std::size_t Dialogs() const
    {
        std::size_t count = 0;
        for (const ModalScript::Moment& moment : ModalScript::Recorded())
            count += moment.kind == ModalScript::kDialogKind ? 1 : 0;
        return count;
    }

    std::filesystem::path mFolder;
    std::unique_ptr<Kymorex::KymorexHost> mHost;
};

TEST_F(ScheduleFileImportTest, TheSettingsFileClassIsRegisteredWithItsFileType)
{
    IDocFileDescr* descriptor = nullptr;
    for (IHOXClassObject* classObject : Hox::HOXFrameWork::Instance().ClassRegistry().RegisteredClassObjects()) {
        // The null check comes first, so once one object has answered no other is queried and a
        // single reference is held, released at the end.
        if (descriptor == nullptr && SUCCEEDED(classObject->QueryInterface(IID_IDocFileDescr,
                                                                           reinterpret_cast<void**>(&descriptor)))) {
            BSTR name = nullptr;
            EXPECT_EQ(classObject->GetName(&name), S_OK);
            EXPECT_EQ(std::u16string(name), u"class KymoRecurra::SchedFileClassObj");
            SysFreeString(name);
            EXPECT_EQ(classObject->IsClass(classObject->GetCLSID()), S_OK);
            // The low word tells the module's classes apart and the high word is the class number:
            // with number 5 this class would be 0x50002.
            EXPECT_EQ(classObject->GetClassId() & 0xFFFF, 2);
            EXPECT_NE(classObject->GetClassId() >> 16, 0);
        }
    }
    // The checks in the loop run only for a class that was found. Without this line a missing
    // class would pass unnoticed.
    ASSERT_NE(descriptor, nullptr);
    IVYRString* extension = nullptr;
    ASSERT_EQ(descriptor->GetExtension(&extension), S_OK);
    EXPECT_EQ(std::u16string(extension->GetText()), u"vyrsched");
    extension->Release();
    LONG flags = 0;
    descriptor->GetFlags(&flags);
    EXPECT_EQ(flags, 32);
    descriptor->Release();
}

TEST_F(ScheduleFileImportTest, ImportingMakesADataFileLoadsTheScheduleAndShowsTheDialog)
{
    // Without the user's flag: a data file is made first, the schedule loaded, the dialog shown.
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    EXPECT_EQ(mHost->Documents().Import(u"E:\\DAY1.VYRSCHED", 0), S_OK);
    EXPECT_EQ(mHost->Documents().Documents().size(), 1u);
    EXPECT_EQ(Dialogs(), 1u);

    // As the user's file: a loaded schedule is replaced only when the user agrees.
    ModalScript::QueueAnswer(IDNO, u"Loading this schedule will replace");
    // The question comes although the earlier dialog was cancelled: the schedule counts as loaded
    // from the import on. Answering No still gives S_OK, and the dialog count stays at 1.
    EXPECT_EQ(mHost->Documents().Import(u"E:\\day1.vyrsched", kImportFileOpenedByUser), S_OK);
    EXPECT_EQ(Dialogs(), 1u);
    ModalScript::QueueAnswer(IDYES, u"Loading this schedule will replace");
    ModalScript::QueueDialogAnswer(IDCANCEL, {}, u"Recurra Settings");
    // Both answers are queued beforehand in the order they are needed, the question's first and
    // the dialog's second.
    EXPECT_EQ(mHost->Documents().Import(u"E:\\day1.vyrsched", kImportFileOpenedByUser), S_OK);
    EXPECT_EQ(Dialogs(), 2u);
    EXPECT_EQ(mHost->Documents().Documents().size(), 1u) << "a data file is open already";

    // A file that cannot be read says so and shows no dialog.
    ModalScript::QueueAnswer(IDYES, u"Loading this schedule will replace");
    ModalScript::QueueAnswer(IDOK, u"The Recurra settings file could not be read.");
    // The question is asked before the file is read, so even a missing file needs a Yes first. It
    // is asked without the user's flag too, because a schedule is already loaded. The failed read
    // is told to the user, not to the caller, who gets S_OK.
    EXPECT_EQ(mHost->Documents().Import(u"E:\\missing.vyrsched", 0), S_OK);
    EXPECT_EQ(Dialogs(), 2u);

    std::string reason;
    // An extension that no registered class takes is refused to the caller instead, with a reason
    // that names it.
    EXPECT_EQ(mHost->Documents().Import(u"E:\\day1.vyrplan", 0, &reason), E_INVALIDARG);
    EXPECT_NE(reason.find(".vyrplan"), std::string::npos);
}

} // namespace
