// The host's data-document class as a factory (IKymoDataDocumentFactory): new, empty data files
// of the document manager that no window shows and the manager does not list. They take records
// from a module's data source and can be saved like any data file; they go with their last
// reference.
#pragma once

#include "host/api/IKymoDataDocumentFactory.h"
#include "host/app/ReservedSlot.h"
#include "platform/com/ComPtr.h"

#include <atomic>

namespace Kymorex {

class DocumentManager;

class DataDocumentFactory final : public IKymoDataDocumentFactory {
public:
    // With one reference, the caller's; it keeps a reference on the manager.
    static DataDocumentFactory* Create(DocumentManager& manager);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    // Titled "Data document n"; E_NOINTERFACE for an interface a data file does not answer.
    HRESULT STDMETHODCALLTYPE CreateDocument(IUnknown* outer, REFIID iid, void** document) override;

private:
    explicit DataDocumentFactory(DocumentManager& manager);
    ~DataDocumentFactory();

    std::atomic<ULONG> mReferences{1};
    ComPtr<DocumentManager> mManager;
    std::atomic<unsigned> mMade{0};
};

} // namespace Kymorex
