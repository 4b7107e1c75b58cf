#include "schedule/DocumentClass.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXCommandTargetService.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/RecurraGuids.h"
#include "platform/win32/CriticalSection.h"

namespace KymoRecurra {

namespace {

constexpr LONG kClassFlags = 1;
constexpr BYTE kRegistrationFlag = 0;
constexpr DWORD kServiceSpinCount = 4000;

// The schedule document added last, held until it is removed or the module goes.
class HeldScheduleDocument {
public:
    HeldScheduleDocument() = default;
    HeldScheduleDocument(const HeldScheduleDocument&) = delete;
    HeldScheduleDocument& operator=(const HeldScheduleDocument&) = delete;
    ~HeldScheduleDocument() { Set(nullptr); }

    IKymoSchedDoc* Get() const noexcept { return mDocument; }
    // Takes over the reference.
    void Set(IKymoSchedDoc* document) noexcept
    {
        IKymoSchedDoc* old = mDocument;
        mDocument = document;
        if (old != nullptr)
            old->Release();
    }

private:
    IKymoSchedDoc* mDocument = nullptr;
};

HeldScheduleDocument gHeldDocument;

IKymoSchedDoc* AsScheduleDocument(IUnknown* document) noexcept
{
    if (document == nullptr)
        return nullptr;
    IKymoSchedDoc* scheduleDocument = nullptr;
    if (FAILED(document->QueryInterface(IID_IKymoSchedDoc, reinterpret_cast<void**>(&scheduleDocument))))
        return nullptr;
    return scheduleDocument;
}

// The framework's command-target service, asked once for the process.
class CommandTargetServiceCache {
public:
    CommandTargetServiceCache() { InitializeCriticalSectionAndSpinCount(&mLock, kServiceSpinCount); }
    CommandTargetServiceCache(const CommandTargetServiceCache&) = delete;
    CommandTargetServiceCache& operator=(const CommandTargetServiceCache&) = delete;
    ~CommandTargetServiceCache() { DeleteCriticalSection(&mLock); }

    // Without a reference; null while the framework has none. Only a service found is kept.
    IHOXCommandTargetService* Get()
    {
        EnterCriticalSection(&mLock);
        try {
            if (mService == nullptr) {
                if (IHOXClassRegistry* registry = GetHOXClassRegistry()) {
                    IHOXCommandTargetService* service = nullptr;
                    if (SUCCEEDED(registry->GetClassObject(kServiceCommandTargets, IID_IHOXCommandTargetService,
                                                           reinterpret_cast<void**>(&service))) &&
                        service != nullptr) {
                        // Services live as long as the framework.
                        service->Release();
                        mService = service;
                    }
                }
            }
        } catch (...) {
            LeaveCriticalSection(&mLock);
            throw;
        }
        IHOXCommandTargetService* service = mService;
        LeaveCriticalSection(&mLock);
        return service;
    }

private:
    CRITICAL_SECTION mLock{};
    IHOXCommandTargetService* mService = nullptr;
};

CommandTargetServiceCache& CommandTargets()
{
    static CommandTargetServiceCache cache;
    return cache;
}

} // namespace

DocumentClass::DocumentClass()
    : HOXDocumentClass<Document>(VYR::String(kName, VYR::String::kFromUtf8), const_cast<GUID*>(&RecurraGUID),
                                 &DocumentClassGUID, static_cast<LONG>(GetRecurraClassId()), kClassFlags,
                                 kRegistrationFlag)
{
}

HRESULT STDMETHODCALLTYPE DocumentClass::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IDocumentClass) {
        *object = static_cast<IDocumentClass*>(this);
        AddRef();
        return S_OK;
    }
    return HOXDocumentClassBase::QueryInterface(iid, object);
}

ULONG STDMETHODCALLTYPE DocumentClass::AddRef()
{
    return HOXDocumentClassBase::AddRef();
}

ULONG STDMETHODCALLTYPE DocumentClass::Release()
{
    return HOXDocumentClassBase::Release();
}

HRESULT STDMETHODCALLTYPE DocumentClass::AddDocument(IUnknown* document)
{
    try {
        gHeldDocument.Set(AsScheduleDocument(document));
        IDocumentClass* hostClass = HostPartDocumentClass();
        return hostClass != nullptr ? hostClass->AddDocument(document) : E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE DocumentClass::RemoveDocument(IUnknown* document)
{
    try {
        if (IKymoSchedDoc* scheduleDocument = AsScheduleDocument(document)) {
            const bool held = scheduleDocument == gHeldDocument.Get();
            scheduleDocument->Release();
            if (held)
                gHeldDocument.Set(nullptr);
        }
        IDocumentClass* hostClass = HostPartDocumentClass();
        return hostClass != nullptr ? hostClass->RemoveDocument(document) : E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE DocumentClass::RegisterCommandTarget(IHOXCommandHandler* handler, LONG_PTR argument)
{
    try {
        IHOXCommandTargetService* service = CommandTargets().Get();
        if (service == nullptr)
            return E_FAIL;
        IUnknown* holder = nullptr;
        const HRESULT result = service->RegisterTarget(RecurraGUID, handler, argument, &holder);
        SetCommandTarget(0, holder);
        if (holder != nullptr)
            holder->Release();
        return result;
    } catch (...) {
        return HResultFromException();
    }
}

IKymoSchedDoc* DocumentClass::HeldDocument() noexcept
{
    return gHeldDocument.Get();
}

} // namespace KymoRecurra
