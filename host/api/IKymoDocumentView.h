// The view of a document, asked of the document's container. No operation is settled yet.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentView = {
    0x7C89ACE0, 0xCD6F, 0x4D7A, {0x90, 0x33, 0x60, 0xC3, 0xAF, 0x7B, 0x00, 0x3A}};

struct IKymoDocumentView : IUnknown {
protected:
    ~IKymoDocumentView() = default;
};
