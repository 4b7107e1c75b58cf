/*
 * Sets a Windows version and checks what the version calls make of it. Run stores the version in
 * PlatformVersion, GetVersionExW reads it back, and VerifyVersionInfoW, mostly asked through
 * AtLeast, compares a wanted version with it. That version is shared beyond the fixture, so
 * TearDown puts the default back after each test. The first test counts on this default being
 * 10.0.
 */
#include "platform/win32/LastError.h"
#include "platform/win32/SystemInfo.h"
#include "platform/win32/SystemVersion.h"

#include <gtest/gtest.h>

namespace {

class SystemVersionTest : public testing::Test {
protected:
    void TearDown() override { PlatformVersion::Set({}); }

    static void Run(DWORD major, DWORD minor, WORD servicePack = 0)
    {
        PlatformVersion::Version version;
        version.major = major;
        version.minor = minor;
        version.servicePackMajor = servicePack;
        PlatformVersion::Set(version);
    }
    // Whether the system is at least major.minor with the service pack, as a caller asks.
    static bool AtLeast(DWORD major, DWORD minor, WORD servicePack)
    {
        OSVERSIONINFOEXW wanted{};
        wanted.dwOSVersionInfoSize = sizeof(wanted);
        wanted.dwMajorVersion = major;
        wanted.dwMinorVersion = minor;
        wanted.wServicePackMajor = servicePack;
        // Each call returns the mask with one more condition added, so its result has to go into
        // the next call. The condition reads as system >= wanted.
        ULONGLONG mask = VerSetConditionMask(0, VER_MAJORVERSION, VER_GREATER_EQUAL);
        mask = VerSetConditionMask(mask, VER_MINORVERSION, VER_GREATER_EQUAL);
        mask = VerSetConditionMask(mask, VER_SERVICEPACKMAJOR, VER_GREATER_EQUAL);
        return VerifyVersionInfoW(&wanted, VER_MAJORVERSION | VER_MINORVERSION | VER_SERVICEPACKMAJOR, mask) != FALSE;
    }
};

TEST_F(SystemVersionTest, BothStructureSizesReadTheSetVersionAndOthersAreRefused)
{
    OSVERSIONINFOEXW info{};
    // The size field tells the call how far it may write, so the 77 placed just past the short
    // structure has to survive.
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOW);
    info.wServicePackMajor = 77;
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 10u);
    EXPECT_EQ(info.dwMinorVersion, 0u);
    EXPECT_EQ(info.dwPlatformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(info.wServicePackMajor, 77) << "the short structure ends before the service pack";

    Run(5, 1, 3);
    info.dwOSVersionInfoSize = sizeof(OSVERSIONINFOEXW);
    ASSERT_TRUE(GetVersionExW(&info));
    EXPECT_EQ(info.dwMajorVersion, 5u);
    EXPECT_EQ(info.dwMinorVersion, 1u);
    EXPECT_EQ(info.wServicePackMajor, 3);
    EXPECT_EQ(std::u16string(info.szCSDVersion), u"Service Pack 3");

    // 280 lies between the 276 bytes of the short structure and the 284 of the long one, and
    // matches neither.
    info.dwOSVersionInfoSize = 280;
    // The 5 from the last read is cleared, so a refused call that still wrote would show.
    info.dwMajorVersion = 0;
    EXPECT_FALSE(GetVersionExW(&info));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(info.dwMajorVersion, 0u);
}

TEST_F(SystemVersionTest, MajorMinorAndServicePackCompareAsOneNumber)
{
    struct Case {
        DWORD major, minor;
        bool atLeast81;
    };
    // 10.0 and 7.0 pass although their minor 0 is below 3, because the minor counts only when the
    // majors are equal. 6.2 fails on the minor, 5.1 on the major.
    for (const Case& c : {Case{10, 0, true}, Case{6, 3, true}, Case{6, 2, false}, Case{5, 1, false}, Case{7, 0, true}}) {
        Run(c.major, c.minor);
        EXPECT_EQ(AtLeast(6, 3, 0), c.atLeast81) << c.major << "." << c.minor;
        if (!c.atLeast81) {
            EXPECT_EQ(GetLastError(), ERROR_OLD_WIN_VERSION);
        }
    }
    Run(6, 3, 0);
    EXPECT_FALSE(AtLeast(6, 3, 1)) << "the service pack decides when the versions are equal";
}

TEST_F(SystemVersionTest, OtherFieldsCompareOnTheirOwnAndBadMasksAreRefused)
{
    OSVERSIONINFOEXW wanted{};
    wanted.dwOSVersionInfoSize = sizeof(wanted);
    wanted.dwPlatformId = VER_PLATFORM_WIN32_NT;
    wanted.wProductType = VER_NT_SERVER;
    EXPECT_TRUE(VerifyVersionInfoW(&wanted, VER_PLATFORMID, VerSetConditionMask(0, VER_PLATFORMID, VER_EQUAL)));
    EXPECT_FALSE(VerifyVersionInfoW(&wanted, VER_PRODUCT_TYPE, VerSetConditionMask(0, VER_PRODUCT_TYPE, VER_EQUAL)));

    // Each field has three bits in the mask. The minor version's are the lowest, so
    // VER_GREATER_EQUAL stays 3; the major version's come next, so VER_LESS, 4, becomes 32.
    EXPECT_EQ(VerSetConditionMask(0, VER_MINORVERSION, VER_GREATER_EQUAL), 3u);
    EXPECT_EQ(VerSetConditionMask(0, VER_MAJORVERSION, VER_LESS), 4u << 3);

    // A condition for the minor version is given, but no field is asked about.
    EXPECT_FALSE(VerifyVersionInfoW(&wanted, 0, 3));
    EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
    EXPECT_FALSE(VerifyVersionInfoW(&wanted, VER_PLATFORMID, 0)) << "a type asked without a condition";
    EXPECT_EQ(GetLastError(), ERROR_BAD_ARGUMENTS);
}

TEST_F(SystemVersionTest, SystemInfoHasThePageSizeAndTheAllocationGranularity)
{
    SYSTEM_INFO info{};
    GetSystemInfo(&info);
    EXPECT_GE(info.dwPageSize, 4096u);
    // The granularity is checked exactly, 65536 bytes, while the page size has only a lower bound.
    EXPECT_EQ(info.dwAllocationGranularity, 0x10000u);
    EXPECT_GE(info.dwNumberOfProcessors, 1u);
}

} // namespace
