// Creates the host part of a module's document class.
#pragma once

#include "platform/com/Unknown.h"

// Pairs a module's document class with a host part: the module hands in its own object and gets
// the host's half back as IUnknown.
inline constexpr IID IID_IHOXDocumentClassService = {
    0x4FDD00EC, 0x1BA2, 0x449B, {0xAE, 0x7D, 0x8E, 0xB4, 0x3E, 0x80, 0x4A, 0xCF}};

struct IHOXDocumentClassService : IUnknown {
    virtual HRESULT STDMETHODCALLTYPE Reserved3() = 0; // 3
    virtual HRESULT STDMETHODCALLTYPE Reserved4() = 0; // 4
    virtual HRESULT STDMETHODCALLTYPE Reserved5() = 0; // 5
    virtual HRESULT STDMETHODCALLTYPE Reserved6() = 0; // 6
    // The result is the first parameter here, whereas IHOXDocumentService::CreateHostDocument has
    // it last.
    virtual HRESULT STDMETHODCALLTYPE CreateHostClass(IUnknown** hostPart, IUnknown* documentClass,
                                                      BYTE registrationFlag) = 0; // 7

protected:
    ~IHOXDocumentClassService() = default;
};
