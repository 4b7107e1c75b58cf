/*
 * Hands out new data documents through a COM factory, which holds a reference on the manager so
 * that the manager outlives it.
 */
#include "host/app/DataDocumentFactory.h"

#include "host/app/DocumentManager.h"
#include "host/framework/Guarded.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

DataDocumentFactory* DataDocumentFactory::Create(DocumentManager& manager)
{
    return new DataDocumentFactory(manager);
}

DataDocumentFactory::DataDocumentFactory(DocumentManager& manager) : mManager(ComPtr<DocumentManager>::Share(&manager))
{
}

DataDocumentFactory::~DataDocumentFactory() = default;

HRESULT DataDocumentFactory::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoDataDocumentFactory) {
        *object = static_cast<IKymoDataDocumentFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DataDocumentFactory::AddRef()
{
    return ++mReferences;
}

ULONG DataDocumentFactory::Release()
{
    // The count is kept in a local because no member may be read after the delete.
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DataDocumentFactory::CreateDocument(IUnknown* outer, REFIID iid, void** document)
{
    if (document == nullptr)
        return E_POINTER;
    *document = nullptr;
    if (outer != nullptr)
        return CLASS_E_NOAGGREGATION;
    return Hox::Guarded([&] {
        DataFileContent empty;
        // A default DataFileContent starts with four channels, so they are removed to make the
        // document truly empty.
        empty.channels.clear();
        // The number is used up even when the query below fails, so titles can skip one.
        const std::u16string title = u"Data document " + Utf8ToUtf16(std::to_string(++mMade));
        DataDocument* made = DataDocument::Create(*mManager.Get(), u"", title, std::move(empty));
        const HRESULT hr = made->QueryInterface(iid, document);
        // Drops the reference from Create: after a successful query the caller's remains,
        // otherwise the document goes here.
        made->Release();
        return hr;
    });
}

} // namespace Kymorex
