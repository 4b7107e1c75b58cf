#include "platform/win32/FileSystem.h"
#include "platform/win32/HResult.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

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

TEST_F(FileSystemTest, FreeSpaceIsRealOrOverridden)
{
    ULARGE_INTEGER free{};
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"/tmp/not/yet/there.vyrkym", &free, nullptr, nullptr)); // nearest folder
    EXPECT_GT(free.QuadPart, 0u);
    PlatformFiles::OverrideFreeSpace(5LL << 20);
    ASSERT_TRUE(GetDiskFreeSpaceExW(u"c:", &free, nullptr, nullptr));
    EXPECT_EQ(free.QuadPart >> 20, 5u);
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
    EXPECT_EQ(path[0], 0);
}

TEST_F(FileSystemTest, AttributesAndFolders)
{
    std::string folder = ::testing::TempDir() + "recurra_fs_" + std::to_string(getpid());
    std::u16string wide(folder.begin(), folder.end());
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), INVALID_FILE_ATTRIBUTES);
    ASSERT_TRUE(CreateDirectoryW(wide.c_str(), nullptr));
    EXPECT_EQ(GetFileAttributesW(wide.c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_FALSE(CreateDirectoryW(wide.c_str(), nullptr)); // exists already
    rmdir(folder.c_str());
}

} // namespace
