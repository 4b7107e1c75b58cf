// A host message aimed at a kind of view: it names the view type by message id.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXViewMessage = {
    0xC3F85A27, 0x4D19, 0x4E0B, {0xA7, 0x6C, 0x2E, 0x51, 0x9B, 0x08, 0xF4, 0x3D}};

struct IHOXViewMessage : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE GetViewType(DWORD* viewTypeId) = 0; // 3

protected:
    ~IHOXViewMessage() = default;
};
