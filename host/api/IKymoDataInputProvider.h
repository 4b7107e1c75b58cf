// Answered by a data file that can take records from a data source: asked for IKymoDataInput
// it gives the input.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDataInputProvider = {
    0x84C5442E, 0xEFC6, 0x775D, {0x4B, 0xF0, 0x94, 0x36, 0xD5, 0x46, 0x27, 0x75}};

struct IKymoDataInputProvider : IUnknown {
protected:
    ~IKymoDataInputProvider() = default;
};
