// Streams that a module keeps inside a data file: the host loads the stream when the file is
// opened and saves it when the file is saved.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/PersistStream.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoStreamStore = {
    0xDDB92A63, 0x9274, 0x4CE3, {0x85, 0xA4, 0xB3, 0xD3, 0x47, 0xEB, 0x8F, 0x32}};

struct IKymoStreamStore : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE AttachStream(IUnknown* container, LONG reserved1, IPersistStream* stream,
                                                   LONG reserved2, LONG reserved3, IVYRString** name) = 0; // 7

protected:
    ~IKymoStreamStore() = default;
};
