/*
 * Hands out a list of documents in batches, from a copy made at creation. The constructor takes a
 * reference on each entry and the destructor gives it back, so entries stay valid even when their
 * files are closed meanwhile. A cursor moves forward through the copy with each batch and is not
 * set back.
 */
#include "host/app/DocumentEnum.h"

#include "host/framework/Guarded.h"

namespace Kymorex {

DocumentEnum* DocumentEnum::Create(const std::vector<IUnknown*>& documents)
{
    return new DocumentEnum(documents);
}

DocumentEnum::DocumentEnum(const std::vector<IUnknown*>& documents) : mDocuments(documents)
{
    for (IUnknown* document : mDocuments)
        document->AddRef();
}

DocumentEnum::~DocumentEnum()
{
    for (IUnknown* document : mDocuments)
        document->Release();
}

HRESULT DocumentEnum::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoDocumentEnum) {
        *object = static_cast<IKymoDocumentEnum*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DocumentEnum::AddRef()
{
    return ++mReferences;
}

ULONG DocumentEnum::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DocumentEnum::Next(ULONG count, IUnknown** documents, ULONG* fetched)
{
    if (fetched != nullptr)
        *fetched = 0;
    if (count == 0)
        return S_OK;
    if (documents == nullptr)
        return E_POINTER;
    ULONG given = 0;
    // With 3 documents and a count of 2, the calls give 2 with S_OK, then 1 with S_FALSE, then 0
    // with S_FALSE.
    while (given < count && mNext < mDocuments.size()) {
        documents[given] = mDocuments[mNext++];
        documents[given]->AddRef();
        ++given;
    }
    if (fetched != nullptr)
        *fetched = given;
    return given == count ? S_OK : S_FALSE;
}

} // namespace Kymorex
