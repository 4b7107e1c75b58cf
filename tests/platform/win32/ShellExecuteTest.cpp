// Opening through the shell starts nothing and keeps the request.
#include "platform/win32/ShellExecute.h"
#include "platform/win32/Window.h"

#include <gtest/gtest.h>

namespace {

TEST(ShellExecuteTest, ARequestIsKeptAndAnEmptyFileIsRefused)
{
    // The list outlives a single test, so requests left in it would spoil the count below.
    PlatformShell::ClearExecuteRequests();
    const HWND owner = reinterpret_cast<HWND>(0x10001);
    // The HINSTANCE returned is really a number: above 32 means success, anything else is an error
    // code such as SE_ERR_FNF.
    EXPECT_GT(reinterpret_cast<INT_PTR>(
                  ShellExecuteW(owner, nullptr, u"https://example.org/help", nullptr, nullptr, SW_SHOWNORMAL)),
              32);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(owner, u"open", u"", nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_FNF);
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteW(owner, u"open", nullptr, nullptr, nullptr, SW_SHOWNORMAL)),
              SE_ERR_FNF);

    const auto requests = PlatformShell::ExecuteRequests();
    // Three calls leave one request, as the two refused ones are not kept.
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].window, owner);
    // The null verb is kept as an empty string.
    EXPECT_EQ(requests[0].verb, u"");
    EXPECT_EQ(requests[0].file, u"https://example.org/help");
    EXPECT_EQ(requests[0].showCommand, SW_SHOWNORMAL);
    PlatformShell::ClearExecuteRequests();
    EXPECT_TRUE(PlatformShell::ExecuteRequests().empty());
}

} // namespace
