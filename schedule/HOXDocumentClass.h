// A document class whose documents are of one type: the host's request for a new document
// makes one, with the first reference for the caller.
#pragma once

#include "hostclient/HOXDocumentClassBase.h"
#include "hostclient/HResultFromException.h"

template <class DocumentType> class HOXDocumentClass : public HOXDocumentClassBase {
public:
    using HOXDocumentClassBase::HOXDocumentClassBase;

    // ICustomDocClass
    HRESULT STDMETHODCALLTYPE CreateDocument(LONG, IUnknown* hostObject, DWORD flags, IUnknown** document) override // 9
    {
        if (document == nullptr)
            return E_POINTER;
        *document = nullptr;
        try {
            auto* made = new DocumentType(hostObject, static_cast<ICustomDocClass*>(this), flags);
            made->AddRef();
            *document = static_cast<ICustomDocument*>(made);
            return S_OK;
        } catch (...) {
            return HResultFromException();
        }
    }
    HRESULT STDMETHODCALLTYPE Reserved10() override { return E_NOTIMPL; } // 10

protected:
    ~HOXDocumentClass() override = default;
};
