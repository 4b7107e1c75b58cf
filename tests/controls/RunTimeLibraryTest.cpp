// A run-time library that cannot be loaded: its module is built (and throws) once, then only
// probed, the reason written once; once the library loads again the module is built.
#include "controls/RunTimeLibrary.h"
#include "base/ErrorLine.h"
#include "platform/owl/InvalidModule.h"
#include "platform/win32/Library.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using VYRLinkingUtils::RunTimeLibrary;

int gBuilds = 0;
bool gBuildThrows = true;
std::u16string gErrorLines;

void BuildModule()
{
    ++gBuilds;
    if (gBuildThrows)
        throw owl::TXInvalidModule("The library could not be loaded.");
}

void KeepLine(std::u16string_view line) { gErrorLines += line; }

class RunTimeLibraryTest : public testing::Test {
protected:
    void SetUp() override
    {
        gBuilds = 0;
        gBuildThrows = true;
        gErrorLines.clear();
        mFormerSink = VYR::SetErrorLineSink(KeepLine);
    }
    void TearDown() override { VYR::SetErrorLineSink(mFormerSink); }

    VYR::ErrorLineSink mFormerSink = nullptr;
};

TEST_F(RunTimeLibraryTest, AMissingLibraryThrowsOnceAndIsReportedOnce)
{
    RunTimeLibrary library(u"NoSuchLibrary.dll", u"Done without it.");
    for (int call = 0; call < 3; ++call)
        EXPECT_FALSE(library.IsAvailable(BuildModule)) << "call " << call;
    EXPECT_EQ(gBuilds, 1) << "later calls find it still missing without building the module";
    EXPECT_EQ(gErrorLines, u"VYRBOOTLOG: The library could not be loaded. Done without it.\n");
}

TEST_F(RunTimeLibraryTest, ALibraryThatLoadsAgainIsBuiltAtOnce)
{
    // Marked unavailable, as a system without it; the library itself lies beside the tests.
    RunTimeLibrary library(u"uxtheme.dll", u"Done without it.");
    PlatformLibraries::SetUnavailable(u"uxtheme.dll");
    EXPECT_FALSE(library.IsAvailable(BuildModule));
    EXPECT_FALSE(library.IsAvailable(BuildModule));
    EXPECT_EQ(gBuilds, 1);

    PlatformLibraries::SetUnavailable(u"uxtheme.dll", false);
    gBuildThrows = false;
    EXPECT_TRUE(library.IsAvailable(BuildModule));
    EXPECT_TRUE(library.IsAvailable(BuildModule));
    EXPECT_EQ(gBuilds, 3) << "built on every call once it is there: a built static costs nothing";

    gBuildThrows = true;
    EXPECT_FALSE(library.IsAvailable(BuildModule)) << "a build that throws although the library loads";
    EXPECT_EQ(gErrorLines, u"VYRBOOTLOG: The library could not be loaded. Done without it.\n") << "reported once";
}

} // namespace
