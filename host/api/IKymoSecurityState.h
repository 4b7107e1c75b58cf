// The security state of a data file (see IKymoDocumentSecurity). No operation is settled;
// modules ask it for IKymoSignedState.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoSecurityState = {
    0x21B10CDF, 0xC960, 0x47FB, {0x9F, 0x10, 0xC5, 0x4D, 0xA6, 0x28, 0x59, 0xBD}};

struct IKymoSecurityState : IUnknown {
protected:
    ~IKymoSecurityState() = default;
};
