// Steps through the comments that a comment source found.
#pragma once

#include "host/api/IKymoCommentItem.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoCommentEnumerator = {
    0xBE724B16, 0x1CE7, 0x4461, {0x8E, 0xD4, 0x0E, 0xF1, 0x51, 0xD0, 0xD3, 0x9F}};

struct IKymoCommentEnumerator : IUnknown {
    // Up to `count` items, each with one reference. S_OK when it handed out as many as asked,
    // S_FALSE when fewer were left. `fetched` may be null for a count of 1.
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IKymoCommentItem** items, ULONG* fetched) = 0; // 3

protected:
    ~IKymoCommentEnumerator() = default;
};
