/*
 * Implements a document class that the host sees as a class object and that also takes commands.
 * The constructor asks the framework's document class service for a host part and remembers its
 * IDocumentClass interface. The three command methods fetch the host part's command handler afresh
 * for each call, try it first and fall back to the own handling on any result but S_OK. Without a
 * host part the class works from its own data and handling alone.
 */
#include "hostclient/HOXDocumentClassBase.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXDocumentClassService.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/HResultFromException.h"

namespace {

// Takes over one reference without adding its own and gives it back at the end of the scope, also
// when a command throws. Copying is off because two copies would release the same reference twice.
class CommandHandlerRef {
public:
    explicit CommandHandlerRef(IHOXCommandHandler* handler) noexcept : mHandler(handler) {}
    CommandHandlerRef(const CommandHandlerRef&) = delete;
    CommandHandlerRef& operator=(const CommandHandlerRef&) = delete;
    ~CommandHandlerRef()
    {
        if (mHandler != nullptr)
            mHandler->Release();
    }
    IHOXCommandHandler* operator->() const noexcept { return mHandler; }
    explicit operator bool() const noexcept { return mHandler != nullptr; }

private:
    IHOXCommandHandler* mHandler;
};

} // namespace

// The GUID is kept as a pointer, not copied, so it must outlive the class. The registrationFlag is
// only passed on to the service.
HOXDocumentClassBase::HOXDocumentClassBase(const VYR::String& name, void* data, const GUID* classGuid, LONG classId,
                                           LONG flags, BYTE registrationFlag)
    : mName(name), mData(data), mClassGuid(classGuid), mClassId(classId), mFlags(flags)
{
    // The host part may take and drop references to this class while it is made.
    InternalAddRef();
    IHOXDocumentClassService* service = nullptr;
    try {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        if (registry != nullptr &&
            SUCCEEDED(registry->GetClassObject(kServiceDocumentClassService, IID_IHOXDocumentClassService,
                                               reinterpret_cast<void**>(&service))) &&
            service != nullptr) {
            IUnknown* hostPart = nullptr;
            // The host part is stored only after the service returns, so a command that reaches
            // the class before that finds no host handler and goes to the own handling.
            if (SUCCEEDED(service->CreateHostClass(&hostPart, static_cast<ICustomDocClass*>(this), registrationFlag)))
                mHostPart = hostPart;
            else if (hostPart != nullptr)
                hostPart->Release();
        }
        if (mHostPart != nullptr) {
            IDocumentClass* documentClass = nullptr;
            if (SUCCEEDED(mHostPart->QueryInterface(IID_IDocumentClass, reinterpret_cast<void**>(&documentClass))) &&
                documentClass != nullptr) {
                // Kept without a reference: the host part is ours for the whole life of the class.
                mHostPartDocumentClass = documentClass;
                documentClass->Release();
            }
        }
    } catch (...) {
        // No framework: the class goes without its host part.
    }
    if (service != nullptr)
        service->Release();
    // Not Release, which would delete the object at zero while its constructor still runs.
    InternalRelease();
}

HOXDocumentClassBase::~HOXDocumentClassBase()
{
    LeaveTree();
    mCommands.RemoveAll();
    SetCommandTarget(0, nullptr);
    // Borrowed from the host part, so it is forgotten before the host part is released.
    mHostPartDocumentClass = nullptr;
    if (IUnknown* hostPart = mHostPart) {
        mHostPart = nullptr;
        hostPart->Release();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    // Unlike in HOXDocument, nothing is passed to the host part: an interface not listed here is
    // refused.
    if (iid == IID_IUnknown || iid == IID_IHOXClassObject || iid == IID_ICustomDocClass)
        *object = static_cast<ICustomDocClass*>(this);
    else if (iid == IID_IHOXCommandHandler)
        *object = static_cast<IHOXCommandHandler*>(this);
    else if (iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler)
        *object = static_cast<IMessageHandler*>(this);
    else if (iid == IID_IObserver)
        *object = static_cast<IObserver*>(this);
    else
        return E_NOINTERFACE;
    AddRef();
    return S_OK;
}

ULONG STDMETHODCALLTYPE HOXDocumentClassBase::AddRef()
{
    return InternalAddRef();
}

ULONG STDMETHODCALLTYPE HOXDocumentClassBase::Release()
{
    ULONG count = InternalRelease();
    if (count == 0)
        delete this;
    return count;
}

LONG STDMETHODCALLTYPE HOXDocumentClassBase::GetClassId()
{
    return mClassId;
}

const GUID* STDMETHODCALLTYPE HOXDocumentClassBase::GetCLSID()
{
    return mClassGuid;
}

HRESULT HOXDocumentClassBase::TypeNameInto(BSTR* name)
{
    if (name == nullptr)
        return E_POINTER;
    try {
        // Frees what the caller passed in, so *name must be null or a valid BSTR on entry.
        SysFreeString(*name);
        *name = mName.IsEmpty() ? nullptr : SysAllocString(mName.c_str());
        return S_OK;
    } catch (...) {
        *name = nullptr;
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::GetName(BSTR* name)
{
    return TypeNameInto(name);
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::IsClass(const GUID* classId)
{
    // A class made without a GUID matches no id.
    if (classId == nullptr || mClassGuid == nullptr)
        return S_FALSE;
    return classId == mClassGuid || *classId == *mClassGuid ? S_OK : S_FALSE;
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::GetTypeName(BSTR* name)
{
    return TypeNameInto(name);
}

LONG STDMETHODCALLTYPE HOXDocumentClassBase::GetFlags()
{
    return mFlags;
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::AttachCommands(LONG_PTR argument)
{
    IHOXCommandHandler* handler = nullptr;
    if (FAILED(QueryInterface(IID_IHOXCommandHandler, reinterpret_cast<void**>(&handler))))
        return S_OK;
    try {
        RegisterCommandTarget(handler, argument);
    } catch (...) {
        // RegisterCommandTarget is an interface method: it answers for itself.
    }
    // The reference from QueryInterface lasts for this call only; whoever keeps the handler must
    // take its own.
    handler->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::Reserved12()
{
    return S_OK;
}

void* STDMETHODCALLTYPE HOXDocumentClassBase::GetData()
{
    return mData;
}

void HOXDocumentClassBase::SetCommandTarget(LONG_PTR value, IUnknown* target)
{
    // The new target is counted before the old one is released. If the same target is set again
    // and nobody else holds it, its count goes 1, 2, 1; the other order would take it to 0 and
    // destroy it. The fields change before the Release too, so a call back from there finds the
    // new pair.
    IUnknown* old = mCommandTarget.target;
    if (target != nullptr)
        target->AddRef();
    mCommandTarget.value = value;
    mCommandTarget.target = target;
    if (old != nullptr)
        old->Release();
}

// A handler returned from here carries a reference, which the command methods leave to
// CommandHandlerRef.
IHOXCommandHandler* HOXDocumentClassBase::HostPartCommandHandler()
{
    if (mHostPartDocumentClass == nullptr)
        return nullptr;
    IHOXCommandHandler* handler = nullptr;
    if (FAILED(mHostPartDocumentClass->QueryInterface(IID_IHOXCommandHandler, reinterpret_cast<void**>(&handler))) ||
        handler == nullptr)
        return nullptr;
    // A host part that hands back this class's own handler would bring the call back here.
    if (handler == static_cast<IHOXCommandHandler*>(this)) {
        handler->Release();
        return nullptr;
    }
    return handler;
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::OnCommand(DWORD id)
{
    try {
        CommandHandlerRef host(HostPartCommandHandler());
        // E_FAIL stands for a missing host handler and is not itself returned. Only S_OK ends the
        // search: a host answer of S_FALSE, though a success code, still runs ExecuteCommand,
        // whose result is then the answer.
        HRESULT hr = host ? host->OnCommand(id) : E_FAIL;
        return hr == S_OK ? hr : ExecuteCommand(id);
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::QueryCommandState(DWORD id, IUnknown* state)
{
    try {
        CommandHandlerRef host(HostPartCommandHandler());
        HRESULT hr = host ? host->QueryCommandState(id, state) : E_FAIL;
        // Qualified, because the plain name would call this override again without end.
        return hr == S_OK ? hr : HOXEventHandlerBase::QueryCommandState(id, state);
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE HOXDocumentClassBase::InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value)
{
    try {
        CommandHandlerRef host(HostPartCommandHandler());
        // Both sides may run for one call: the same argument and value reach the own handling
        // after a host handler that did not answer S_OK.
        HRESULT hr = host ? host->InvokeCommand(id, kind, argument, value) : E_FAIL;
        return hr == S_OK ? hr : HOXEventHandlerBase::InvokeCommand(id, kind, argument, value);
    } catch (...) {
        return HResultFromException();
    }
}
