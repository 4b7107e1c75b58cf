// Walks the host's open documents; Next answers S_OK while it gave documents.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IKymoDocumentEnum = {
    0xEFAC4DDD, 0x9D13, 0x4007, {0xBC, 0x43, 0xD7, 0x3F, 0x1B, 0x35, 0x9A, 0x82}};

struct IKymoDocumentEnum : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Next(ULONG count, IUnknown** documents, ULONG* fetched) = 0; // 3

protected:
    ~IKymoDocumentEnum() = default;
};
