// The framework's document-class service: it makes the host part of each document class that
// a module registers.
#pragma once

#include "host/api/IHOXDocumentClassService.h"

#include <atomic>

namespace Hox {

class DocumentClassService final : public IHOXDocumentClassService {
public:
    // A new service with one reference, the creator's.
    static DocumentClassService* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    // E_POINTER without an out pointer or a document class.
    HRESULT STDMETHODCALLTYPE CreateHostClass(IUnknown** hostPart, IUnknown* documentClass,
                                              BYTE registrationFlag) override;

private:
    DocumentClassService() = default;
    ~DocumentClassService() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Hox
