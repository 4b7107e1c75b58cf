// Creates the host part of a module's document; the host part may call the document back
// before CreateHostDocument returns.
#pragma once

#include "platform/com/Unknown.h"

inline constexpr IID IID_IHOXDocumentService = {
    0x91D3F87F, 0xABE3, 0x431D, {0xB5, 0x7E, 0xFC, 0x8F, 0xDE, 0x09, 0x30, 0x8C}};

struct IHOXDocumentService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    virtual HRESULT STDMETHODCALLTYPE CreateHostDocument(IUnknown* documentClass, IUnknown* hostObject,
                                                         IUnknown* document, BYTE flag, IUnknown** hostPart) = 0; // 7

protected:
    ~IHOXDocumentService() = default;
};
