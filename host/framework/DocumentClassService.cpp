/*
 * Makes host parts for document classes on request and keeps no record of them: the reference
 * count is the service's only state. CreateHostClass checks its pointers, then lets
 * HostDocumentClassPart do the work inside Guarded, which turns exceptions into an HRESULT.
 */
#include "host/framework/DocumentClassService.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostDocumentClassPart.h"

namespace Hox {

DocumentClassService* DocumentClassService::Create()
{
    return new DocumentClassService;
}

HRESULT DocumentClassService::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXDocumentClassService) {
        *object = static_cast<IHOXDocumentClassService*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG DocumentClassService::AddRef()
{
    return ++mReferences;
}

ULONG DocumentClassService::Release()
{
    // The decrement is atomic, so just one caller sees 0 and deletes the service.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT DocumentClassService::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT DocumentClassService::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT DocumentClassService::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT DocumentClassService::Reserved6()
{
    return E_NOTIMPL;
}

// The out pointer is cleared before the document class is checked, so a failed call with a valid
// out pointer leaves null in it. The flag is handed on unread.
HRESULT DocumentClassService::CreateHostClass(IUnknown** hostPart, IUnknown* documentClass, BYTE registrationFlag)
{
    if (hostPart == nullptr)
        return E_POINTER;
    *hostPart = nullptr;
    if (documentClass == nullptr)
        return E_POINTER;
    // The out pointer is assigned after Create returns. If Create throws, it stays null and the
    // caller gets E_OUTOFMEMORY for std::bad_alloc or E_FAIL for anything else.
    return Guarded([&] {
        *hostPart = static_cast<IDocumentClass*>(HostDocumentClassPart::Create(documentClass, registrationFlag));
        return S_OK;
    });
}

} // namespace Hox
