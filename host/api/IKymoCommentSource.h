// The comments of a data file, found by place and kind. The data part of a data file answers it.
#pragma once

#include "host/api/IKymoCommentEnumerator.h"
#include "host/api/KymoDataPosition.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoCommentSource = {
    0x14E9FA4B, 0xE4F3, 0x4E1C, {0xBA, 0x1E, 0xE1, 0x07, 0x6D, 0xBE, 0xC7, 0x04}};

// FindComments's channel for comments on any channel, those on every channel (-1) included.
inline constexpr LONG kCommentsOnAnyChannel = -2;

// What a search covers: the block's offsets from the position's up to (not including)
// `endOffset`, comments of this kind.
struct KymoCommentFilter {
    LONG endOffset;
    LONG kind;
};

struct IKymoCommentSource : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE FindComments(IUnknown* reserved, LONG channel, const KymoDataPosition* position,
                                                   const KymoCommentFilter* filter,
                                                   IKymoCommentEnumerator** comments) = 0; // 3

protected:
    ~IKymoCommentSource() = default;
};
