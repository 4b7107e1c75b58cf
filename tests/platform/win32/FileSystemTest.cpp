/*
 * Checks how Windows paths become native ones and how the file calls built on that mapping behave.
 * Drive roots, the free-space override and the documents folder are process-wide settings that a
 * test makes first and the calls then consult. Text-only cases use roots that need not exist,
 * while others create real folders in the test directory and remove them again. The fixture puts
 * the settings back after each test, so the order of the tests does not matter.
 */
#include "platform/win32/FileSystem.h"
#include "platform/win32/HResult.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Undoes every setting a test may have made, even when an assertion ended it early. For the free
// space, -1 means no override.
class FileSystemTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        PlatformFiles::ClearDriveRoots();
        PlatformFiles::OverrideFreeSpace(-1);
        PlatformFiles::SetDocumentsFolder(u"");
        PlatformFiles::FailDocumentsFolder(false);
    }
};

TEST_F(FileSystemTest, DrivePathsMapToTheirRootAndNativePathsStay)
{
    PlatformFiles::SetDriveRoot(u'D', "/srv/data/");
    struct Case {
        const char16_t* path;
        const char* native;
    } cases[] = {
        {u"d:\\Rats\\Day1.vyrkym", "/srv/data/Rats/Day1.vyrkym"},
        {u"D:", "/srv/data"},
        {u"D:\\", "/srv/data/"},
        {u"/tmp/x.vyrkym", "/tmp/x.vyrkym"},
        {u"relative\\name", "relative/name"},
        {u"e:\\unmapped", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlatformFiles::NativePath(c.path), c.native);
}

TEST_F(FileSystemTest, ADrivePathStaysInsideItsDrivesFolder)
{
    PlatformFiles::SetDriveRoot(u'C', "/srv/c");
    // Dots are resolved on the text, counting levels below the root. C:\a\.\b\..\..\x.vyrkym goes
    // 1, 1, 2, 1, 0 and lands in the root; C:\a\..\..\x.vyrkym goes 1, 0, -1 and is refused. A
    // doubled backslash adds no level.
    struct Case {
        const char16_t* path;
        const char* native; // empty: refused
    } cases[] = {
        {u"C:\\rats\\..\\day1.vyrkym", "/srv/c/day1.vyrkym"}, // as Windows: whether or not rats exists
        {u"C:\\a\\.\\b\\..\\..\\x.vyrkym", "/srv/c/x.vyrkym"},
        {u"C:\\a\\\\..\\x.vyrkym", "/srv/c/x.vyrkym"},
        {u"C:\\...\\x.vyrkym", "/srv/c/.../x.vyrkym"}, // a name of three dots is a name
        {u"C:\\a\\b\\..", "/srv/c/a/"},
        {u"C:\\..\\..\\elsewhere\\x.vyrkym", ""},
        {u"C:\\a\\..\\..\\x.vyrkym", ""},
        {u"C:\\.\\..\\x.vyrkym", ""},
        {u"C:..\\x.vyrkym", ""},
        {u"C:/a/../../x.vyrkym", ""},
        {u"C:\\..", ""},
        {u"/srv/c/../x.vyrkym", "/srv/c/../x.vyrkym"}, // a native path is the caller's own
    };
    for (const auto& c : cases) {
        // Names the failing case by its index in the table.
        SCOPED_TRACE(&c - cases);
        std::string problem;
        EXPECT_EQ(PlatformFiles::NativePath(c.path, problem), c.native);
        // An empty native path always comes with a reason here, and a successful one must leave
        // the reason empty.
        EXPECT_EQ(problem, *c.native == '\0' ? "its \"..\" climbs above the root of its drive" : "");
    }
    std::string problem;
    EXPECT_EQ(PlatformFiles::NativePath(u"q:\\x.vyrkym", problem), "");
    EXPECT_EQ(problem, "its drive is not mapped to a folder");

    // What looks at or makes files through a drive refuses such a path as well.
    const std::string above = ::testing::TempDir() + "recurra_fs_" + std::to_string(getpid());
    // The drive sits one folder below a folder the test owns, so a directory made by climbing out
    // would land there and be seen.
    const std::string drive = above + "/drive";
    ASSERT_EQ(mkdir(above.c_str(), 0777), 0);
    ASSERT_EQ(mkdir(drive.c_str(), 0777), 0);
    PlatformFiles::SetDriveRoot(u'D', drive);
    // One level down and two up ends above the root.
    EXPECT_EQ(GetFileAttributesW(u"D:\\sub\\..\\.."), INVALID_FILE_ATTRIBUTES);
    EXPECT_FALSE(CreateDirectoryW(u"D:\\..\\escaped", nullptr));
    EXPECT_NE(access((above + "/escaped").c_str(), F_OK), 0);
    ASSERT_TRUE(CreateDirectoryW(u"D:\\inside", nullptr));
    EXPECT_EQ(GetFileAttributesW(u"D:\\inside\\..\\inside"), FILE_ATTRIBUTE_DIRECTORY);
    // rmdir takes only empty folders, so the inner ones go first. The escaped folder is removed
    // too, in case the refusal failed and it was made.
    rmdir((drive + "/inside").c_str());
    rmdir((above + "/escaped").c_str());
    rmdir(drive.c_str());
    rmdir(above.c_str());
}

TEST_F(FileSystemTest, FreeSpaceIsRealOrOverridden)
{
    ULARGE_INTEGER free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"/tmp/not/yet/there.vyrkym", &free, nullptr, nullptr)); // nearest folder
    EXPECT_GT(free.QuadPart, 0u);
    // 5 shifted left by 20 is 5 MiB in bytes, and the shift back below yields 5.
    PlatformFiles::OverrideFreeSpace(5LL << 20);
    // Drive c is not mapped in this test; the override answers before the path matters.
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"c:", &free, nullptr, nullptr));
    EXPECT_EQ(free.QuadPart >> 20, 5u);
    // With the second argument set the query fails, even for a folder that exists.
    PlatformFiles::OverrideFreeSpace(-1, true);
    EXPECT_FALSE(GetDiskFreeSpaceExW(u"/tmp", &free, nullptr, nullptr));
    PlatformFiles::OverrideFreeSpace(-1);
    EXPECT_FALSE(GetDiskFreeSpaceExW(u"q:", &free, nullptr, nullptr)); // no such drive
}

TEST_F(FileSystemTest, DocumentsFolderIsSettableAndCanFail)
{
    WCHAR path[MAX_PATH];
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    EXPECT_NE(std::u16string(path).find(u"Documents"), std::u16string::npos);
    PlatformFiles::SetDocumentsFolder(u"C:\\Users\\lab\\Documents");
    ASSERT_EQ(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path), S_OK);
    EXPECT_EQ(std::u16string(path), u"C:\\Users\\lab\\Documents");
    PlatformFiles::FailDocumentsFolder(true);
    EXPECT_TRUE(FAILED(SHGetFolderPathW(nullptr, CSIDL_PERSONAL, nullptr, 0, path)));
    // On failure the buffer holds an empty string, not the folder from the call before.
    EXPECT_EQ(path[0], 0);
}

TEST_F(FileSystemTest, AttributesAndFolders)
{
    std::string folder = ::testing::TempDir() + "recurra_fs_" + std::to_string(getpid());
    // Widening byte by byte is right only for an ASCII path.
    std::u16string wide(folder.begin(), folder.end());
    // The folder must not exist at the start; the process id keeps runs side by side from sharing
    // it.
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(CreateDirectoryW(wide.c_str(), nullptr)); // exists already
    rmdir(folder.c_str());
}

} // namespace
