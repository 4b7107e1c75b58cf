/*
 * Keeps a locked list of document addresses for one document class and declines each command put
 * to it. AddDocument and RemoveDocument change the list, and Documents hands out a copy of it. No
 * references are taken on the documents, so a document has to be removed before it dies.
 */
#include "host/framework/HostDocumentClassPart.h"

#include "host/framework/Guarded.h"

#include <algorithm>

namespace Hox {

HostDocumentClassPart* HostDocumentClassPart::Create(IUnknown* documentClass, BYTE registrationFlag)
{
    return new HostDocumentClassPart(documentClass, registrationFlag);
}

HRESULT HostDocumentClassPart::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // The two bases have separate vtables, so each interface needs its own cast. IUnknown is
    // answered through IDocumentClass each time, as COM identity needs one stable pointer.
    if (iid == IID_IUnknown || iid == IID_IDocumentClass)
        *object = static_cast<IDocumentClass*>(this);
    else if (iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG HostDocumentClassPart::AddRef()
{
    return ++mReferences;
}

ULONG HostDocumentClassPart::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// Number 14 is left out below because AddDocument stands in that slot.
#define HOX_CLASS_PART_RESERVED(n)                                                                                     \
    HRESULT HostDocumentClassPart::Reserved##n()                                                                       \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
HOX_CLASS_PART_RESERVED(3)
HOX_CLASS_PART_RESERVED(4)
HOX_CLASS_PART_RESERVED(5)
HOX_CLASS_PART_RESERVED(6)
HOX_CLASS_PART_RESERVED(7)
HOX_CLASS_PART_RESERVED(8)
HOX_CLASS_PART_RESERVED(9)
HOX_CLASS_PART_RESERVED(10)
HOX_CLASS_PART_RESERVED(11)
HOX_CLASS_PART_RESERVED(12)
HOX_CLASS_PART_RESERVED(13)
HOX_CLASS_PART_RESERVED(15)
#undef HOX_CLASS_PART_RESERVED

HRESULT HostDocumentClassPart::AddDocument(IUnknown* document)
{
    if (document == nullptr)
        return E_POINTER;
    // The push may throw when memory runs out, so it runs inside Guarded; the lock guard lets go
    // of the mutex on that path too.
    return Guarded([&] {
        std::lock_guard guard(mLock);
        // Documents are compared by address, so add and remove must be given the same interface
        // pointer. Adding one twice still returns S_OK, and a single removal then drops it.
        if (std::find(mDocuments.begin(), mDocuments.end(), document) == mDocuments.end())
            mDocuments.push_back(document);
        return S_OK;
    });
}

HRESULT HostDocumentClassPart::RemoveDocument(IUnknown* document)
{
    if (document == nullptr)
        return E_POINTER;
    std::lock_guard guard(mLock);
    auto known = std::find(mDocuments.begin(), mDocuments.end(), document);
    if (known == mDocuments.end())
        return S_FALSE;
    mDocuments.erase(known);
    return S_OK;
}

// The copy lets a caller walk the list without holding the lock, even while documents come and go.
// Its pointers carry no reference.
std::vector<IUnknown*> HostDocumentClassPart::Documents() const
{
    std::lock_guard guard(mLock);
    return mDocuments;
}

// S_FALSE passes SUCCEEDED, so a caller must compare with it explicitly to see that the command
// was not taken.
HRESULT HostDocumentClassPart::OnCommand(DWORD /*id*/)
{
    return S_FALSE;
}

HRESULT HostDocumentClassPart::QueryCommandState(DWORD /*id*/, IUnknown* /*state*/)
{
    return S_FALSE;
}

HRESULT HostDocumentClassPart::InvokeCommand(DWORD /*id*/, DWORD /*kind*/, LONG_PTR /*argument*/, LONG_PTR /*value*/)
{
    return S_FALSE;
}

} // namespace Hox
