// The windows of a data file, as IKymoDocument::GetViews gives them. ReleaseRecords makes them
// let go of what they show of the file's records, before the file continues as another one.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentViews = {
    0x6F2A9C41, 0x0B7D, 0x4E35, {0x9C, 0x62, 0x1E, 0x83, 0xD4, 0x5A, 0x70, 0xB9}};

struct IKymoDocumentViews : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;                   // 3
    virtual HRESULT STDMETHODCALLTYPE ReleaseRecords(LONG reserved) = 0; // 4

protected:
    ~IKymoDocumentViews() = default;
};
