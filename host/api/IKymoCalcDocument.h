// A data file as the calculation engine works on it: what its enumerator classes are given.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoCalcDocument = {
    0xD1F8DF81, 0xF311, 0xCCC5, {0x29, 0xE0, 0xAF, 0x33, 0x28, 0xB9, 0x15, 0x2B}};

struct IKymoCalcDocument : IUnknown {
protected:
    ~IKymoCalcDocument() = default;
};
