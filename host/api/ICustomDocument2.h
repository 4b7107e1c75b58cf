// The later form of a module's document; it adds no operation of its own yet.
#pragma once

#include "host/api/ICustomDocument.h"

inline constexpr IID IID_ICustomDocument2 = {
    0x2CC394BA, 0x0565, 0x4822, {0xB8, 0x99, 0x9A, 0xCB, 0xCA, 0x69, 0xB4, 0x00}};

struct ICustomDocument2 : ICustomDocument {
protected:
    ~ICustomDocument2() = default;
};
