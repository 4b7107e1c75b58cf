/*
 * Implements a document that answers what it can itself and passes the rest to a host part made by
 * the framework's document service. The constructor has the host part made; QueryInterface,
 * Register, Notify and HandleMessage then reach it through mHostPart or through interface pointers
 * cached from it. Registrations and notifications go to the host part first and then to the own
 * table, whereas a message goes to the host part only if the document did not handle it. The
 * cached pointers are borrowed, so they are good only while mHostPart is held.
 */
#include "hostclient/HOXDocument.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXDocumentService.h"
#include "host/api/IKymoDocumentView.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HResultFromException.h"

HOXDocument::HOXDocument(IUnknown* hostObject, IUnknown* documentClass, DWORD flags) : mFlags(flags)
{
    if (hostObject != nullptr) {
        IKymoDocumentContainer* container = nullptr;
        if (SUCCEEDED(hostObject->QueryInterface(IID_IKymoDocumentContainer, reinterpret_cast<void**>(&container))) &&
            container != nullptr) {
            // Kept without a reference: the document does not keep its host object alive, and the
            // pointer is good only as long as that object is.
            mHostObjectContainer = container;
            container->Release();
        }
    }
    if (documentClass != nullptr) {
        documentClass->AddRef();
        mDocumentClass = documentClass;
        IDocumentClass* classInterface = nullptr;
        if (SUCCEEDED(documentClass->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&classInterface))))
            mDocumentClassInterface = classInterface;
    }
    // The host part may take and drop references to this document while it is made.
    InternalAddRef();
    CreateHostPart(hostObject);
    // InternalRelease takes the count back without the delete that Release does at zero.
    InternalRelease();
}

void HOXDocument::CreateHostPart(IUnknown* hostObject)
{
    IHOXDocumentService* service = nullptr;
    try {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        if (registry == nullptr ||
            FAILED(registry->GetClassObject(kServiceDocumentService, IID_IHOXDocumentService,
                                            reinterpret_cast<void**>(&service))) ||
            service == nullptr)
            return;
        IUnknown* hostPart = nullptr;
        // Bit 30 becomes a plain 0 or 1: flags 0x40000001 give 1, flags 0x3FFFFFFF give 0.
        const BYTE hostFlag = (mFlags & kHostFlagBit) != 0 ? 1 : 0;
        // Until this call returns, mHostPart is null, so a QueryInterface coming back from the
        // service gets E_NOINTERFACE for whatever the document lacks. A derived class's overrides
        // are not in place yet either, as this runs in the base constructor.
        if (SUCCEEDED(service->CreateHostDocument(mDocumentClass, hostObject, static_cast<ICustomDocument*>(this),
                                                  hostFlag, &hostPart)))
            mHostPart = hostPart;
        else if (hostPart != nullptr)
            hostPart->Release();
    } catch (...) {
        // No framework: the document goes without its host part.
    }
    if (service != nullptr)
        service->Release();
}

HOXDocument::~HOXDocument()
{
    LeaveTree();
    if (mDocumentClassInterface != nullptr)
        mDocumentClassInterface->Release();
    if (mDocumentClass != nullptr)
        mDocumentClass->Release();
    // The cached interfaces carry no reference, so they are only forgotten, and that before the
    // host part they belong to is released.
    mHostPartMessageHandler = nullptr;
    mHostPartObserver = nullptr;
    mHostPartContainer = nullptr;
    if (IUnknown* hostPart = mHostPart) {
        // Cleared before Release, so that a QueryInterface arriving meanwhile is not passed to a
        // host part that is going away.
        mHostPart = nullptr;
        hostPart->Release();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocument::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_ICustomDocument || iid == IID_ICustomDocument2)
        *object = static_cast<ICustomDocument2*>(this);
    else if (iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler)
        *object = static_cast<IMessageHandler*>(this);
    else if (iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else if (iid == IID_IObserver)
        *object = static_cast<IObserver*>(this);
    else if (iid == IID_IHOXHostDocumentPart || mHostPart == nullptr)
        return E_NOINTERFACE;
    else
        return mHostPart->QueryInterface(iid, object);
    // Only the document's own interfaces get here; one from the host part comes with the reference
    // that the host part's QueryInterface took.
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE HOXDocument::AddRef()
{
    return InternalAddRef();
}

ULONG STDMETHODCALLTYPE HOXDocument::Release()
{
    ULONG count = InternalRelease();
    if (count == 0)
        delete this;
    return count;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetTitle(BSTR* title)
{
    if (title == nullptr)
        return S_OK;
    try {
        // The old string is freed, so *title must hold null or a valid BSTR on entry; an
        // uninitialised variable would be freed as if it were one.
        SysFreeString(*title);
        *title = mTitle.IsEmpty() ? nullptr : SysAllocString(mTitle.c_str());
        return S_OK;
    } catch (...) {
        *title = nullptr;
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetBoolProperty(VARIANT_BOOL* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = VARIANT_TRUE;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Detach()
{
    SetTarget(nullptr, false);
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetPointerProperty(void** value)
{
    if (value != nullptr)
        *value = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetFlags(DWORD* flags)
{
    if (flags == nullptr)
        return E_POINTER;
    *flags = mFlags;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetView(IUnknown** view)
{
    if (view == nullptr)
        return E_POINTER;
    *view = nullptr;
    // Looked up on the first call, and again on later ones while nothing was found. Like the
    // container, the view is kept without a reference; the caller gets its own below, or null with
    // S_OK.
    if (mHostView == nullptr && mHostObjectContainer != nullptr) {
        IUnknown* found = nullptr;
        if (SUCCEEDED(mHostObjectContainer->QueryInterface(IID_IKymoDocumentView, reinterpret_cast<void**>(&found))) &&
            found != nullptr) {
            mHostView = found;
            found->Release();
        }
    }
    if (mHostView != nullptr) {
        mHostView->AddRef();
        *view = mHostView;
    }
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetPersistStream(LONG, LONG, LONG* value, IPersistStream** stream)
{
    if (value != nullptr)
        *value = 0;
    if (stream != nullptr)
        *stream = nullptr;
    return E_NOTIMPL;
}

HRESULT STDMETHODCALLTYPE HOXDocument::SetName(IVYRString* name)
{
    try {
        // A string of the shared layout is shared, any other is copied.
        if (name != nullptr)
            name->AddRef();
        mName.Attach(name);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetName(IVYRString** name)
{
    if (name == nullptr)
        return E_POINTER;
    // The caller gets the string's shared representation with one reference to release, not a
    // copy.
    IVYRString* rep = mName.Interface();
    rep->AddRef();
    *name = rep;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::GetIntProperty(LONG* value)
{
    if (value == nullptr)
        return E_POINTER;
    *value = mIntProperty;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::SetIntProperty(LONG value)
{
    mIntProperty = value;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Reserved14()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Reserved15()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Reserved16()
{
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Reserved17()
{
    return S_OK;
}

// The own pointer must be this document cast to the interface asked for: the bases lie at
// different addresses, so a pointer to another base would not compare equal and the loop back
// would go unnoticed. A null own rules nothing out, since found is not null by then.
void* HOXDocument::AskHostPart(REFIID iid, const void* own)
{
    if (mHostPart == nullptr)
        return nullptr;
    void* found = nullptr;
    if (FAILED(mHostPart->QueryInterface(iid, &found)) || found == nullptr)
        return nullptr;
    // The host part keeps its interfaces alive as long as this document holds it.
    static_cast<IUnknown*>(found)->Release();
    return found == own ? nullptr : found;
}

IMessageHandler* HOXDocument::HostPartMessageHandler()
{
    // A null answer is not remembered: the host part is asked again on the next call.
    if (mHostPartMessageHandler == nullptr)
        mHostPartMessageHandler =
            static_cast<IMessageHandler*>(AskHostPart(IID_IMessageHandler, static_cast<const IMessageHandler*>(this)));
    return mHostPartMessageHandler;
}

IObserver* HOXDocument::HostPartObserver()
{
    if (mHostPartObserver == nullptr)
        mHostPartObserver = static_cast<IObserver*>(AskHostPart(IID_IObserver, static_cast<const IObserver*>(this)));
    return mHostPartObserver;
}

IKymoDocumentContainer* HOXDocument::HostPartContainer()
{
    if (mHostPartContainer == nullptr)
        mHostPartContainer = static_cast<IKymoDocumentContainer*>(AskHostPart(IID_IKymoDocumentContainer, nullptr));
    return mHostPartContainer;
}

HRESULT STDMETHODCALLTYPE HOXDocument::Register(ISubject* subject)
{
    if (subject == nullptr)
        return E_POINTER;
    try {
        // The host part's result is dropped, so a failure code from it does not keep the own table
        // from being registered; an exception does.
        if (IObserver* hostObserver = HostPartObserver())
            hostObserver->Register(subject);
        RegisterAction action(subject, static_cast<IObserver*>(this));
        ForEachEntry(action);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocument::Notify(IUnknown* source, DWORD eventId, LONG reserved, const void* data)
{
    try {
        if (IObserver* hostObserver = HostPartObserver())
            hostObserver->Notify(source, eventId, reserved, data);
        DispatchObserverEvent(eventId, data);
        return S_OK;
    } catch (...) {
        return HResultFromException();
    }
}

LONG STDMETHODCALLTYPE HOXDocument::HandleMessage(IHOXMessage* message)
{
    try {
        // The qualified call runs the base's handling; an unqualified one would enter this method
        // again.
        if (HOXEventHandlerT<1>::HandleMessage(message) != 0)
            return 1;
        IMessageHandler* hostHandler = HostPartMessageHandler();
        return hostHandler != nullptr ? hostHandler->HandleMessage(message) : 0;
    } catch (...) {
        return 0;
    }
}
