/*
 * Finds the fixed English text for a Win32 error code or an HRESULT and hands it out in the
 * caller's buffer or in a new LocalAlloc block. The result is the length in UTF-16 units without
 * the NUL; 0 means failure, with the reason in the last error. Source, language and arguments are
 * ignored, so the table's text is copied as it stands.
 */
#include "platform/win32/FormatMessage.h"

#include "platform/win32/LastError.h"
#include "platform/win32/LocalMemory.h"

#include <cstring>
#include <string>

namespace {

struct SystemMessage {
    DWORD code;
    const char16_t* text;
};

// Win32 error codes and HRESULTs; an HRESULT of the Win32 facility is looked up by its code.
constexpr SystemMessage kMessages[] = {
    {0, u"The operation completed successfully.\r\n"},
    {1, u"Incorrect function.\r\n"},
    {2, u"The system cannot find the file specified.\r\n"},
    {3, u"The system cannot find the path specified.\r\n"},
    {5, u"Access is denied.\r\n"},
    {6, u"The handle is invalid.\r\n"},
    {8, u"Not enough memory resources are available to process this command.\r\n"},
    {14, u"Not enough memory resources are available to complete this operation.\r\n"},
    {32, u"The process cannot access the file because it is being used by another process.\r\n"},
    {87, u"The parameter is incorrect.\r\n"},
    {112, u"There is not enough space on the disk.\r\n"},
    {122, u"The data area passed to a system call is too small.\r\n"},
    {126, u"The specified module could not be found.\r\n"},
    {127, u"The specified procedure could not be found.\r\n"},
    {183, u"Cannot create a file when that file already exists.\r\n"},
    {1004, u"Invalid flags.\r\n"},
    {1113, u"No mapping for the Unicode character exists in the target multi-byte code page.\r\n"},
    {1114, u"A dynamic link library (DLL) initialization routine failed.\r\n"},
    {0x80004001u, u"Not implemented\r\n"},
    {0x80004002u, u"No such interface supported\r\n"},
    {0x80004003u, u"Invalid pointer\r\n"},
    {0x80004004u, u"Operation aborted\r\n"},
    {0x80004005u, u"Unspecified error\r\n"},
    {0x8000FFFFu, u"Catastrophic failure\r\n"},
    {0x80020005u, u"Type mismatch.\r\n"},
    {0x80020008u, u"Bad variable type.\r\n"},
    {0x8002000Au, u"Out of present range.\r\n"},
    {0x80030001u, u"Unable to perform requested operation.\r\n"},
    {0x8003001Du, u"A disk error occurred during a write operation.\r\n"},
    {0x8003001Eu, u"A disk error occurred during a read operation.\r\n"},
    {0x80030070u, u"There is insufficient disk space to complete operation.\r\n"},
    {0x80040110u, u"Class does not support aggregation (or class object is remote)\r\n"},
    {0x80040111u, u"ClassFactory cannot supply requested class\r\n"},
    {0x80040154u, u"Class not registered\r\n"},
    {0x800401F0u, u"CoInitialize has not been called.\r\n"},
    {0x800401FBu, u"Object is not registered\r\n"},
};

const char16_t* Lookup(DWORD code)
{
    for (const auto& message : kMessages) {
        if (message.code == code)
            return message.text;
    }
    // For 0x80070005 the upper half matches, so the lookup repeats with 5 and finds "Access is
    // denied." The second call has an upper half of zero and cannot recurse again. The full code
    // is searched first, so a table entry of its own would win.
    if ((code & 0xFFFF0000u) == 0x80070000u) // HRESULT_FROM_WIN32
        return Lookup(code & 0xFFFF);
    return nullptr;
}

} // namespace

DWORD FormatMessageW(DWORD flags, LPCVOID /*source*/, DWORD messageId, DWORD /*languageId*/, LPWSTR buffer,
                     DWORD size, void* /*arguments*/)
{
    // Without the system flag there is no other source of text to turn to. The buffer is needed in
    // both modes, as text space or as the place for a pointer.
    if (!(flags & FORMAT_MESSAGE_FROM_SYSTEM) || buffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const char16_t* text = Lookup(messageId);
    if (text == nullptr) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    std::u16string message(text);
    // In this mode `buffer` is really the address of an LPWSTR, which receives the new block;
    // `size` is not consulted. The block then belongs to the caller, who releases it with
    // LocalFree.
    if (flags & FORMAT_MESSAGE_ALLOCATE_BUFFER) {
        // One unit more than the length, for the NUL: "Access is denied." with its line break is
        // 19 units, so 20 are allocated and 19 returned.
        auto* block = static_cast<LPWSTR>(LocalAlloc(LMEM_FIXED, (message.size() + 1) * sizeof(WCHAR)));
        if (block == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        std::memcpy(block, message.c_str(), (message.size() + 1) * sizeof(WCHAR));
        *reinterpret_cast<LPWSTR*>(buffer) = block;
        return static_cast<DWORD>(message.size());
    }
    // `size` counts units, and an equal size is refused because the NUL would not fit: a text of
    // 19 units needs 20. Nothing is written on this path, not even a shortened text.
    if (size <= message.size()) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(buffer, message.c_str(), (message.size() + 1) * sizeof(WCHAR));
    return static_cast<DWORD>(message.size());
}
