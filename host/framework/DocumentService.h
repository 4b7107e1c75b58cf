// The framework's document service: it makes the host part of each document that a module's
// document class creates.
#pragma once

#include "host/api/IHOXDocumentService.h"

#include <atomic>

namespace Hox {

class DocumentService final : public IHOXDocumentService {
public:
    // A new service with one reference, the creator's.
    static DocumentService* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    // The new host part asks the document for its identity before this returns, as the host's
    // own part does: the document is called back while it is still being made. E_POINTER
    // without a document or out pointer; the document's refusal is answered as it came.
    HRESULT STDMETHODCALLTYPE CreateHostDocument(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document,
                                                 BYTE flag, IUnknown** hostPart) override;

private:
    DocumentService() = default;
    ~DocumentService() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Hox
