#include "host/app/DocumentManager.h"

#include "host/app/DocumentEnum.h"
#include "host/framework/Guarded.h"

namespace Kymorex {

DocumentManager* DocumentManager::Create()
{
    return new DocumentManager;
}

HRESULT DocumentManager::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoDocumentManager) {
        *object = static_cast<IKymoDocumentManager*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DocumentManager::AddRef()
{
    return ++mReferences;
}

ULONG DocumentManager::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DocumentManager::NewDocument(LONG /*reserved*/, IUnknown** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    return E_NOTIMPL;
}

HRESULT DocumentManager::OpenDocument(IVYRString* /*path*/, IUnknown* /*reserved1*/, LONG /*reserved2*/,
                                      IUnknown** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    return E_NOTIMPL;
}

HRESULT DocumentManager::GetDocumentCount(LONG* count)
{
    if (count == nullptr)
        return E_POINTER;
    *count = 0;
    return S_OK;
}

HRESULT DocumentManager::EnumDocuments(IKymoDocumentEnum** documents)
{
    if (documents == nullptr)
        return E_POINTER;
    *documents = nullptr;
    return Hox::Guarded([&] {
        *documents = DocumentEnum::Create({});
        return S_OK;
    });
}

HRESULT DocumentManager::CloseDocument(IUnknown* document, LONG /*reserved*/)
{
    if (document == nullptr)
        return E_POINTER;
    return E_INVALIDARG;
}

} // namespace Kymorex
