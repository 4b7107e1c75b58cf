// The container side of a host object that a document is made for. No operation is settled
// yet; modules pass it on to the host and ask it for further interfaces.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentContainer = {
    0x2BA263D7, 0x7F63, 0x4CDD, {0x80, 0xA7, 0xC1, 0x6E, 0x3A, 0xDC, 0xE9, 0x48}};

struct IKymoDocumentContainer : IUnknown {
protected:
    ~IKymoDocumentContainer() = default;
};
