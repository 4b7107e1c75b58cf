// An enumerator class of the calculation engine, found in the class registry by its type id.
#pragma once

#include "host/api/IKymoCalcDocument.h"
#include "host/api/IKymoCalcEnum.h"
#include "platform/com/Unknown.h"

inline constexpr IID IID_IEnumClass = {0x16A21C97, 0xD221, 0x4D99, {0x31, 0x84, 0xFF, 0x8E, 0x78, 0xC9, 0xE7, 0x82}};

struct IEnumClass : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0;  // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0;  // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0;  // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0;  // 6
    virtual HRESULT STDMETHODCALLTYPE Reserved7() = 0;  // 7
    virtual HRESULT STDMETHODCALLTYPE Reserved8() = 0;  // 8
    virtual HRESULT STDMETHODCALLTYPE Reserved9() = 0;  // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0; // 10
    // A new calculation over the document.
    virtual HRESULT STDMETHODCALLTYPE CreateEnum(IKymoCalcDocument* document, IKymoCalcEnum** calculation) = 0; // 11

protected:
    ~IEnumClass() = default;
};
