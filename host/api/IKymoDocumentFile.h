// The file behind a data file. GetPath gives an empty path for a file never saved; SaveAs
// answers 0 when the file was written: with a null descriptor the data file continues under
// that path, with a descriptor a new file of that type is written and the data file stays as
// it is. StartAfresh readies the data file to continue as a new file of the same settings.
#pragma once

#include "host/api/IDocFileDescr.h"
#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentFile = {
    0xADEB6E66, 0x33A5, 0x424A, {0xA9, 0x1E, 0x37, 0x12, 0xE1, 0x2A, 0xEC, 0xDC}};

struct IKymoDocumentFile : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetPath(IVYRString** path) = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;                // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;                // 5
    virtual HRESULT STDMETHODCALLTYPE StartAfresh(LONG reserved) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE SaveAs(IVYRString* path, LONG format, LONG flags,
                                             IDocFileDescr* descriptor) = 0; // 7

protected:
    ~IKymoDocumentFile() = default;
};
