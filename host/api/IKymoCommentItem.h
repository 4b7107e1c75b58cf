// One comment of a data file, as a comment enumerator hands it out.
#pragma once

#include "host/api/IVYRString.h"
#include "host/api/KymoDataPosition.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoCommentItem = {
    0x9A9715C0, 0x7859, 0x4C48, {0x99, 0x1D, 0x75, 0xE8, 0x7C, 0x4F, 0x04, 0x5A}};

struct IKymoCommentItem : IUnknown {
    // Channel -1 is every channel. Each out may be null.
    virtual HRESULT STDMETHODCALLTYPE GetComment(LONG* kind, LONG* channel, KymoDataPosition* position,
                                                 IVYRString** text) = 0; // 3

protected:
    ~IKymoCommentItem() = default;
};
