// Walks a fixed list of the host's documents, holding a reference on each.
#pragma once

#include "host/api/IKymoDocumentEnum.h"

#include <atomic>
#include <vector>

namespace Kymorex {

class DocumentEnum final : public IKymoDocumentEnum {
public:
    // A new enumerator with one reference, the caller's, over the documents as they are now.
    static DocumentEnum* Create(const std::vector<IUnknown*>& documents);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // Up to `count` documents, each with a reference for the caller. S_OK when it gave all
    // that were asked for, S_FALSE when fewer were left.
    HRESULT STDMETHODCALLTYPE Next(ULONG count, IUnknown** documents, ULONG* fetched) override;

private:
    explicit DocumentEnum(const std::vector<IUnknown*>& documents);
    ~DocumentEnum();

    std::atomic<ULONG> mReferences{1};
    std::vector<IUnknown*> mDocuments;
    std::size_t mNext = 0;
};

} // namespace Kymorex
