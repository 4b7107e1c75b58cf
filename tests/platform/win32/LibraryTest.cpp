/*
 * Checks loading, reference counting and symbol lookup with a sample module that logs its attach
 * and detach calls. Environment variables, set before a load, tell the module where to log and
 * whether to refuse. The tests compare the whole log, so each must free what it loads, or the next
 * load would find the module still attached.
 */
#include "platform/win32/LastError.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

// The log is named after the process and removed before and after each test, so it starts empty.
class LibraryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        logPath = ::testing::TempDir() + "sample_module_" + std::to_string(getpid()) + ".log";
        std::remove(logPath.c_str());
        setenv("SAMPLE_MODULE_LOG", logPath.c_str(), 1);
        unsetenv("SAMPLE_MODULE_REFUSE");
    }
    void TearDown() override
    {
        unsetenv("SAMPLE_MODULE_LOG");
        unsetenv("SAMPLE_MODULE_REFUSE");
        std::remove(logPath.c_str());
    }
    // Reads the file afresh each time; with no log yet the result is empty. A line of 1 is an
    // attach and 0 a detach.
    std::string Calls() const
    {
        std::ifstream file(logPath);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    std::string logPath;
};

TEST_F(LibraryTest, AttachesOnFirstLoadAndDetachesOnLastFree)
{
    // No folder in the name: found beside the executable, as Windows finds DLLs.
    HMODULE first = LoadLibraryW(u"SampleModule.so");
    ASSERT_NE(first, nullptr);
    // The second load returns the same handle and adds a reference without a second attach, so two
    // frees are needed before the detach is logged.
    HMODULE second = LoadLibraryW(u"SampleModule.so");
    EXPECT_EQ(second, first);
    EXPECT_EQ(Calls(), "1\n");

    auto answer = GetProcAddressAs<int (*)()>(first, "SampleAnswer");
    ASSERT_NE(answer, nullptr);
    EXPECT_EQ(answer(), 42);
    SetLastError(0);
    EXPECT_EQ(GetProcAddress(first, "NoSuchExport"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_PROC_NOT_FOUND);
    // The lookup ignores case and adds no reference: the two frees below are still enough.
    EXPECT_EQ(GetModuleHandleW(u"samplemodule.so"), first);

    EXPECT_TRUE(FreeLibrary(second));
    EXPECT_EQ(Calls(), "1\n");
    EXPECT_TRUE(FreeLibrary(first));
    EXPECT_EQ(Calls(), "1\n0\n");
    EXPECT_FALSE(FreeLibrary(first)); // gone
}

TEST_F(LibraryTest, ARefusedAttachUnloadsAndFails)
{
    setenv("SAMPLE_MODULE_REFUSE", "1", 1);
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"SampleModule.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_DLL_INIT_FAILED);
    unsetenv("SAMPLE_MODULE_REFUSE");
    HMODULE module = LoadLibraryW(u"SampleModule.so");
    ASSERT_NE(module, nullptr);
    // Both attaches were logged, the refused one and the good one. No 0 stands between them, so a
    // refused attach gets no detach call.
    EXPECT_EQ(Calls(), "1\n1\n");
    FreeLibrary(module);
}

TEST_F(LibraryTest, MissingLibraryFailsWithItsError)
{
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"NoSuchModule.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(LoadLibraryW(u""), nullptr);
    EXPECT_EQ(LoadLibraryW(nullptr), nullptr);
}

TEST_F(LibraryTest, ALibraryMarkedUnavailableFailsToLoadAsIfItWereMissing)
{
    // The spelling differs in case from the later load on purpose.
    PlatformLibraries::SetUnavailable(u"samplemodule.SO");
    EXPECT_TRUE(PlatformLibraries::IsUnavailable(u"C:\\Windows\\SampleModule.so")) << "by name, without folder or case";
    SetLastError(0);
    EXPECT_EQ(LoadLibraryW(u"SampleModule.so"), nullptr);
    EXPECT_EQ(GetLastError(), ERROR_MOD_NOT_FOUND);
    EXPECT_EQ(Calls(), "") << "nothing of it ran";

    // The mark outlasts a single load, so it is taken back here; the load that follows proves that
    // it is gone.
    PlatformLibraries::SetUnavailable(u"SampleModule.so", false);
    HMODULE module = LoadLibraryW(u"SampleModule.so");
    ASSERT_NE(module, nullptr);
    FreeLibrary(module);
}

TEST_F(LibraryTest, TheExecutableHasAModuleHandle)
{
    EXPECT_NE(GetModuleHandleW(nullptr), nullptr);
    // Repeated calls must give the same handle.
    EXPECT_EQ(GetModuleHandleW(nullptr), GetModuleHandleW(nullptr));
}

} // namespace
