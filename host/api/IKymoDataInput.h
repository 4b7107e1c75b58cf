// Where sampled data enters a data file.
#pragma once

#include "host/api/IVYRString.h"
#include "platform/com/Unknown.h"
#include "platform/com/Variant.h"

inline constexpr IID IID_IKymoDataInput = {
    0xA80E7B77, 0x5370, 0x48D9, {0x97, 0x1E, 0x0A, 0xBB, 0xDC, 0x1D, 0x12, 0x23}};

struct IKymoDataInput : IUnknown {
    // Whether sampling can start now; when it cannot, the message says why (null otherwise).
    virtual HRESULT STDMETHODCALLTYPE CheckSampling(IVYRString** message, VARIANT_BOOL* canSample) = 0; // 3

protected:
    ~IKymoDataInput() = default;
};
