/*
 * Checks the texts that FormatMessageW finds for system error codes, and the last error it leaves
 * when it finds none or the buffer is too short.
 */
#include "platform/win32/FormatMessage.h"
#include "platform/win32/HResult.h"
#include "platform/win32/LastError.h"
#include "platform/win32/LocalMemory.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::u16string SystemText(DWORD code)
{
    LPWSTR text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the function allocates the text and stores its address
    // through the buffer argument, hence the cast of a pointer to a pointer.
    DWORD length = FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_ALLOCATE_BUFFER |
                                      FORMAT_MESSAGE_IGNORE_INSERTS,
                                  nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
    std::u16string result = length ? std::u16string(text, length) : u"<none>";
    // The block must be released with LocalFree, which accepts the null left after a failure.
    LocalFree(text);
    return result;
}

TEST(FormatMessage, SystemTextsEndInALineBreak)
{
    EXPECT_EQ(SystemText(static_cast<DWORD>(E_FAIL)), u"Unspecified error\r\n");
    EXPECT_EQ(SystemText(ERROR_FILE_NOT_FOUND), u"The system cannot find the file specified.\r\n");
    // A Win32 error wrapped in an HRESULT reads as the error itself.
    EXPECT_EQ(SystemText(static_cast<DWORD>(HRESULT_FROM_WIN32(ERROR_ACCESS_DENIED))), u"Access is denied.\r\n");
}

TEST(FormatMessage, UnknownCodesAndShortBuffersFail)
{
    SetLastError(0);
    EXPECT_EQ(SystemText(0xA0048277u), u"<none>");
    EXPECT_EQ(GetLastError(), ERROR_MR_MID_NOT_FOUND);
    // Four characters cannot hold the text, and the call reports zero length.
    WCHAR small[4];
    EXPECT_EQ(FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, 2, 0, small, 4, nullptr), 0u);
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
}

} // namespace
