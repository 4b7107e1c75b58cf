/*
 * Passes a document's messages on to its host object and finds the root of the handler chain.
 * HandleMessage asks the host object for its handler interface on each call and keeps nothing
 * between calls. SetParent decides where GetRoot leads: up to the parent, or to this part itself.
 */
#include "host/framework/HostDocumentPart.h"

#include "host/framework/Guarded.h"

namespace Hox {

HostDocumentPart* HostDocumentPart::Create(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document, BYTE flag)
{
    return new HostDocumentPart(documentClass, hostObject, document, flag);
}

HostDocumentPart::HostDocumentPart(IUnknown* documentClass, IUnknown* hostObject, IUnknown* document, BYTE flag)
    : mDocumentClass(documentClass), mHostObject(hostObject), mDocument(document), mFlag(flag)
{
}

HRESULT HostDocumentPart::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler) {
        *object = static_cast<IMessageHandler*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HostDocumentPart::AddRef()
{
    return ++mReferences;
}

ULONG HostDocumentPart::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

LONG HostDocumentPart::HandleMessage(IHOXMessage* message)
{
    if (message == nullptr || mHostObject == nullptr)
        return 0;
    // Declared outside the try so that the reference gained from QueryInterface is released below
    // even when the handler throws.
    ISimpleMessageHandler* handler = nullptr;
    LONG handled = 0;
    try {
        if (SUCCEEDED(mHostObject->QueryInterface(IID_ISimpleMessageHandler, reinterpret_cast<void**>(&handler))) &&
            handler != nullptr)
            handled = handler->HandleMessage(message);
    } catch (...) {
        handled = 0; // nothing of the host's may reach the module's caller
    }
    if (handler != nullptr)
        handler->Release();
    return handled;
}

HRESULT HostDocumentPart::AddHook(IMessageHandler* /*hook*/)
{
    return E_NOTIMPL;
}

HRESULT HostDocumentPart::RemoveHook(IMessageHandler* /*hook*/)
{
    return E_NOTIMPL;
}

// The parent is kept without a reference, so it must outlive this link or be cleared first with
// null.
HRESULT HostDocumentPart::SetParent(IMessageHandler* parent)
{
    mParent = parent;
    return S_OK;
}

HRESULT HostDocumentPart::GetRoot(IMessageHandler** root)
{
    return Guarded([&] {
        // The atomic is read once, so the null test and the call use the same pointer even if
        // SetParent runs in between.
        IMessageHandler* parent = mParent;
        if (parent != nullptr)
            return parent->GetRoot(root);
        // With no parent, a null root is accepted and still gives S_OK. Otherwise the caller
        // receives a reference that it must release.
        if (root != nullptr) {
            AddRef();
            *root = this;
        }
        return S_OK;
    });
}

BOOL HostDocumentPart::ShouldHandle(IHOXMessage* /*message*/)
{
    return TRUE;
}

} // namespace Hox
