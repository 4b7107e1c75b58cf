// Objects that save themselves into a stream and load themselves from one.
#pragma once

#include "platform/com/Stream.h"

inline constexpr IID IID_IPersist = {0x0000010C, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
inline constexpr IID IID_IPersistStream = {
    0x00000109, 0x0000, 0x0000, {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};

struct IPersist : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetClassID(CLSID* clsid) = 0; // 3

protected:
    ~IPersist() = default;
};

struct IPersistStream : IPersist {
    // S_OK when there are unsaved changes, else S_FALSE.
    virtual HRESULT STDMETHODCALLTYPE IsDirty() = 0;                              // 4
    virtual HRESULT STDMETHODCALLTYPE Load(IStream* stream) = 0;                  // 5
    virtual HRESULT STDMETHODCALLTYPE Save(IStream* stream, BOOL clearDirty) = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE GetSizeMax(ULARGE_INTEGER* size) = 0;       // 7

protected:
    ~IPersistStream() = default;
};
