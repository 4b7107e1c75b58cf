// The host's document manager: its open data files. None can be made or opened yet, so there
// are none: the count is 0 and the enumerator is empty.
#pragma once

#include "host/api/IKymoDocumentManager.h"
#include "host/app/ReservedSlot.h"

#include <atomic>

namespace Kymorex {

class DocumentManager final : public IKymoDocumentManager {
public:
    // A new manager with one reference, the creator's.
    static DocumentManager* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    KYMOREX_RESERVED_SLOT(3)
    KYMOREX_RESERVED_SLOT(4)
    KYMOREX_RESERVED_SLOT(5)
    KYMOREX_RESERVED_SLOT(6)
    KYMOREX_RESERVED_SLOT(7)
    KYMOREX_RESERVED_SLOT(8)
    KYMOREX_RESERVED_SLOT(9)
    KYMOREX_RESERVED_SLOT(10)
    KYMOREX_RESERVED_SLOT(11)
    KYMOREX_RESERVED_SLOT(12)
    // E_NOTIMPL with a null document: data files come later.
    HRESULT STDMETHODCALLTYPE NewDocument(LONG reserved, IUnknown** document) override;
    HRESULT STDMETHODCALLTYPE OpenDocument(IVYRString* path, IUnknown* reserved1, LONG reserved2,
                                           IUnknown** document) override;
    KYMOREX_RESERVED_SLOT(15)
    KYMOREX_RESERVED_SLOT(16)
    KYMOREX_RESERVED_SLOT(17)
    KYMOREX_RESERVED_SLOT(18)
    HRESULT STDMETHODCALLTYPE GetDocumentCount(LONG* count) override;
    HRESULT STDMETHODCALLTYPE EnumDocuments(IKymoDocumentEnum** documents) override;
    KYMOREX_RESERVED_SLOT(21)
    KYMOREX_RESERVED_SLOT(22)
    KYMOREX_RESERVED_SLOT(23)
    KYMOREX_RESERVED_SLOT(24)
    // E_INVALIDARG: no document is open, so none can be closed.
    HRESULT STDMETHODCALLTYPE CloseDocument(IUnknown* document, LONG reserved) override;

private:
    DocumentManager() = default;
    ~DocumentManager() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Kymorex
