// Reads one channel of one record of a data file.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoChannelReader = {
    0x56FCC490, 0xEE7D, 0x1C52, {0x5F, 0x68, 0x96, 0x02, 0x8F, 0xD2, 0x69, 0x2A}};

struct IKymoChannelReader : IUnknown {
    // The channel's samples from the tick up to `endOffset` (2147483647: the record's end) as an
    // object that answers IEnumFloatEx.
    virtual HRESULT STDMETHODCALLTYPE GetData(LONG kind, LONG tick, LONG endOffset, LONG reserved,
                                              IUnknown** data) = 0; // 3

protected:
    ~IKymoChannelReader() = default;
};
