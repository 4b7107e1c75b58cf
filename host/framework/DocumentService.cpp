/*
 * Makes the host part of a document and ties the two together before handing the part out.
 * CreateHostDocument first creates the part, then asks the document for its IUnknown and gives
 * that pointer to the part; the caller sees the part only if both steps succeed. Apart from its
 * reference count the service has no state.
 */
#include "host/framework/DocumentService.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostDocumentPart.h"

namespace Hox {

DocumentService* DocumentService::Create()
{
    return new DocumentService;
}

HRESULT DocumentService::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXDocumentService) {
        *object = static_cast<IHOXDocumentService*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DocumentService::AddRef()
{
    return ++mReferences;
}

ULONG DocumentService::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DocumentService::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT DocumentService::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT DocumentService::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT DocumentService::Reserved6()
{
    return E_NOTIMPL;
}

// Only the out pointer and the document are checked for null here; the document class and the host
// object go to the part as they came.
HRESULT DocumentService::CreateHostDocument(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document,
                                            BYTE flag, IUnknown** hostPart)
{
    if (hostPart == nullptr)
        return E_POINTER;
    *hostPart = nullptr;
    if (document == nullptr)
        return E_POINTER;
    return Guarded([&] {
        HostDocumentPart* part = HostDocumentPart::Create(documentClass, hostObject, document, flag);
        IUnknown* identity = nullptr;
        HRESULT hr = E_FAIL;
        // Caught here and not left to Guarded, because an exception that went straight out would
        // skip the Release of the part.
        try {
            hr = document->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&identity));
        } catch (...) {
            hr = E_FAIL;
        }
        // A document that answers success but gives no pointer counts as a refusal too: S_OK with
        // null becomes E_NOINTERFACE.
        if (FAILED(hr) || identity == nullptr) {
            part->Release();
            return FAILED(hr) ? hr : E_NOINTERFACE;
        }
        part->SetDocument(identity);
        // Gives back the reference that QueryInterface added; the part is not handed that one.
        identity->Release();
        *hostPart = static_cast<IMessageHandler*>(part);
        return S_OK;
    });
}

} // namespace Hox
