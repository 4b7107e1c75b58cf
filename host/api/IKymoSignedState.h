// Answered by a data file's security state only when the file is signed or has GLP status:
// such a file may not be saved behind the user's back. No operation is settled.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoSignedState = {
    0xB1E26DB2, 0xC0FD, 0x4F21, {0xAB, 0xF9, 0x84, 0x4E, 0xBB, 0xAF, 0x2B, 0x09}};

struct IKymoSignedState : IUnknown {
protected:
    ~IKymoSignedState() = default;
};
