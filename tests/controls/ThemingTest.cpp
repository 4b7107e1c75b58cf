// The theming gate by system version, theming as the application's visual style sets it, and
// the theme library reached through its bound entry points.
#include "controls/SystemVersionInfo.h"
#include "controls/Theming.h"
#include "controls/UxThemeDLL.h"
#include "platform/gdi/Bitmaps.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/win32/Library.h"
#include "platform/win32/VisualStyles.h"

#include <gtest/gtest.h>

namespace {

using VYRLinkingUtils::UxThemeDLL;

// Checks the decision whether controls may use themes, from the system version up to the calls
// that open, measure, draw and close theme data. The version gate is tested with made-up records,
// the rest against the running platform. Two tests change state shared by the process, the themed
// flag and the availability of the theme library, and put it back before they end. The last one
// needs a process in which the library has not been loaded yet.
TEST(Theming, TheGateHoldsOnXpAndLaterNtButNotOn2000Or2003)
{
    struct Case {
        DWORD platform, major, minor;
        bool holds;
        const char* system;
    };
    const Case cases[] = {{VER_PLATFORM_WIN32_NT, 5, 0, false, "2000"},   {VER_PLATFORM_WIN32_NT, 5, 1, true, "XP"},
                          {VER_PLATFORM_WIN32_NT, 5, 2, false, "2003"},   {VER_PLATFORM_WIN32_NT, 6, 0, true, "Vista"},
                          {VER_PLATFORM_WIN32_NT, 10, 0, true, "10"},     {VER_PLATFORM_WIN32_WINDOWS, 4, 90, false, "Me"}};
    for (const Case& c : cases) {
        VYR::SystemVersionInfo system{};
        system.platformId = c.platform;
        system.majorVersion = c.major;
        system.minorVersion = c.minor;
        EXPECT_EQ(VYR::ThemingGateHolds(system), c.holds) << c.system;
    }
}

TEST(Theming, TheVersionRecordIsTheSystemsReadWithTheShortStructure)
{
    const VYR::SystemVersionInfo& record = VYR::GetSystemVersionInfo();
    // The short structure holds five 32-bit fields and 128 UTF-16 units: 20 + 256 = 276 bytes.
    EXPECT_EQ(record.versionInfo.dwOSVersionInfoSize, 276u);
    EXPECT_EQ(record.platformId, VER_PLATFORM_WIN32_NT);
    EXPECT_EQ(record.majorVersion, 10u);
    // A granularity of 65536 bytes (64 KB), stored with its sign reversed.
    EXPECT_EQ(record.negatedAllocationGranularity, -65536);
    EXPECT_EQ(&VYR::GetSystemVersionInfo(), &record) << "one record per process";
}

TEST(Theming, ThemingIsActiveWhileTheApplicationIsThemed)
{
    EXPECT_TRUE(VYR::IsThemingActive());
    PlatformVisualStyles::SetAppThemed(false);
    EXPECT_FALSE(VYR::IsThemingActive());
    EXPECT_EQ(UxThemeDLL::OpenThemeData(nullptr, u"BUTTON"), nullptr);
    PlatformVisualStyles::SetAppThemed(true);
}

TEST(Theming, TheWrappersPassTheirArgumentsThroughToTheLibrary)
{
    HTHEME theme = UxThemeDLL::OpenThemeData(nullptr, u"PROGRESS");
    ASSERT_NE(theme, nullptr);
    SIZE size{};
    const RECT rect{0, 0, 50, 12};
    ASSERT_EQ(UxThemeDLL::GetThemePartSize(theme, nullptr, PP_BAR, 1, &rect, TS_TRUE, &size), S_OK);
    // TS_TRUE asks for the part's size in the given rectangle, and the bar takes the full width of
    // 50.
    EXPECT_EQ(size.cx, 50);
    HDC dc = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateBitmap(50, 12, 1, 32, nullptr);
    HGDIOBJ previous = SelectObject(dc, bitmap);
    EXPECT_EQ(UxThemeDLL::DrawThemeBackground(theme, dc, PP_CHUNK, 1, &rect, nullptr), S_OK);
    // The middle of the 50 x 12 bitmap, away from the edges of the chunk.
    EXPECT_EQ(GetPixel(dc, 25, 6), RGB(6, 176, 37));
    EXPECT_EQ(UxThemeDLL::DrawThemeBackground(theme, dc, 42, 1, &rect, nullptr), E_INVALIDARG);
    // A bitmap cannot be deleted properly while it is selected into a device context, so the
    // previous one goes back first.
    SelectObject(dc, previous);
    DeleteObject(bitmap);
    DeleteDC(dc);
    EXPECT_EQ(UxThemeDLL::CloseThemeData(theme), S_OK);
    // The handle was closed by the line before, so a second close is refused.
    EXPECT_EQ(UxThemeDLL::CloseThemeData(theme), E_HANDLE);
}

TEST(Theming, WithoutTheThemeLibraryTheControlsGetNoThemeAndDrawClassic)
{
    // Marking the library unavailable is meant to make loading it fail, which proves nothing once
    // it is in the process.
    if (GetModuleHandleW(u"uxtheme.dll") != nullptr)
        GTEST_SKIP() << "uxtheme.dll was loaded by an earlier test in this process; ctest runs this test alone";
    PlatformLibraries::SetUnavailable(u"uxtheme.dll");
    EXPECT_FALSE(UxThemeDLL::IsAvailable());
    EXPECT_FALSE(VYR::IsThemingActive());
    EXPECT_EQ(UxThemeDLL::OpenThemeData(nullptr, u"BUTTON"), nullptr);
    EXPECT_EQ(UxThemeDLL::CloseThemeData(nullptr), E_HANDLE);
    PlatformLibraries::SetUnavailable(u"uxtheme.dll", false);
    // The earlier failure is not kept, so the library is tried again on the next question.
    EXPECT_TRUE(UxThemeDLL::IsAvailable()) << "loaded once it is there";
}

} // namespace
