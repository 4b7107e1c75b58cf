// A module's class object for a file type that the host hands over to the module when the user
// opens such a file.
#pragma once

#include "platform/com/Unknown.h"
#include "platform/win32/WinTypes.h"

inline constexpr IID IID_IKymoFileImportClass = {
    0x6C0E4B7D, 0x93A1, 0x4F2E, {0xB5, 0x17, 0x2D, 0x84, 0xC9, 0x3E, 0x71, 0x0A}};

// Flag of ImportFile: the user opened the file through the host's Open command.
inline constexpr LONG kImportFileOpenedByUser = 0x20;

struct IKymoFileImportClass : IUnknown {
    // `path` is the file's full path; `value1` and `value2` are 0 from this host. S_OK also for a
    // file that the class does not take.
    virtual HRESULT STDMETHODCALLTYPE ImportFile(LPCWSTR path, LONG value1, LONG value2, LONG flags) = 0; // 3

protected:
    ~IKymoFileImportClass() = default;
};
