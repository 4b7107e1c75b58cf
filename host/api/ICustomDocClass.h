// A module's document class: the host asks it for new documents. The module's object is the
// outer one of a pair whose host part the document-class service made.
#pragma once

#include "host/api/IHOXClassObject.h"
#include "host/api/IHOXCommandHandler.h"
#include "platform/com/Bstr.h"

inline constexpr IID IID_ICustomDocClass = {
    0x3698334F, 0xBF6C, 0x491D, {0xBF, 0x1D, 0x03, 0xFB, 0x65, 0x23, 0xFF, 0xC7}};

struct ICustomDocClass : IHOXClassObject {
    virtual HRESULT STDMETHODCALLTYPE GetTypeName(BSTR* name) = 0; // 7
    virtual LONG STDMETHODCALLTYPE GetFlags() = 0;                 // 8
    virtual HRESULT STDMETHODCALLTYPE CreateDocument(LONG reserved, IUnknown* hostObject, DWORD flags,
                                                     IUnknown** document) = 0; // 9
    virtual HRESULT STDMETHODCALLTYPE Reserved10() = 0;                        // 10
    virtual HRESULT STDMETHODCALLTYPE AttachCommands(LONG_PTR argument) = 0;   // 11
    virtual HRESULT STDMETHODCALLTYPE Reserved12() = 0;                        // 12
    virtual void* STDMETHODCALLTYPE GetData() = 0;                             // 13
    virtual HRESULT STDMETHODCALLTYPE RegisterCommandTarget(IHOXCommandHandler* handler,
                                                            LONG_PTR argument) = 0; // 14

protected:
    ~ICustomDocClass() = default;
};
