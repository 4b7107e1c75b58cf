// Where a data file lies: the data file answers it, and so does the folder object that its
// container hands out.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentLocation = {
    0x37B3D5BE, 0x14B0, 0x4021, {0xBA, 0x8C, 0x92, 0xF6, 0xC6, 0xA0, 0xA3, 0xC7}};

struct IKymoDocumentLocation : IUnknown {
    // The folder of the file; empty for a file never saved.
    virtual HRESULT STDMETHODCALLTYPE GetFolder(IVYRString** folder) = 0; // 3
    // The folder that a new file would be saved in.
    virtual HRESULT STDMETHODCALLTYPE GetDefaultFolder(IVYRString** folder) = 0; // 4

protected:
    ~IKymoDocumentLocation() = default;
};
