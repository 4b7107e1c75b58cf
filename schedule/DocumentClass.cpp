/*
 * Passes the adding and removing of documents on to the host part's document class, and remembers
 * the schedule document added last so that other code can reach it through HeldDocument(). That
 * document is kept in one variable of the module, shared by all instances of the class. Command
 * handlers take another path: they go to a framework service that is looked up under a lock and
 * then kept for later calls. These three host calls turn exceptions into HRESULTs, so that none
 * crosses the COM boundary, and answer E_FAIL when the host part or the service is not there.
 */
#include "schedule/DocumentClass.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXCommandTargetService.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/RecurraGuids.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/CriticalSection.h"

namespace KymoRecurra {

namespace {

constexpr LONG kClassFlags = 1;
constexpr BYTE kRegistrationFlag = 0;
constexpr DWORD kServiceSpinCount = 4000;

// The schedule document added last, held until it is removed or the module goes.
ComPtr<IKymoSchedDoc> gHeldDocument;

// The framework's command-target service, asked once for the process.
class CommandTargetServiceCache {
public:
    CommandTargetServiceCache() { InitializeCriticalSectionAndSpinCount(&mLock, kServiceSpinCount); }
    // A CRITICAL_SECTION may not be copied or moved once initialized, so neither may its owner.
    CommandTargetServiceCache(const CommandTargetServiceCache&) = delete;
    CommandTargetServiceCache& operator=(const CommandTargetServiceCache&) = delete;
    ~CommandTargetServiceCache() { DeleteCriticalSection(&mLock); }

    // Without a reference; null while the framework has none. Only a service found is kept.
    IHOXCommandTargetService* Get()
    {
        // Held across the whole lookup, so that two threads arriving together do not both ask the
        // registry.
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
            // There is no guard object: without this the lock would stay taken after an exception,
            // and other threads would wait in Get() for good.
            LeaveCriticalSection(&mLock);
            throw;
        }
        // Copied while the lock is still held, since another thread's first lookup may be writing
        // the member.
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
    // Built on first use, which C++ makes thread-safe, so the lock exists before anyone can enter
    // it.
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

// The object has two COM bases. IDocumentClass comes from the forwarder, so it is answered here;
// other identifiers, IUnknown included, go to the class base, whichever interface the caller asked
// through.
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

// This one override serves both COM bases, as Release() does, so references taken through either
// interface go into a single count.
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
        // Replaces the document held before, and does so ahead of the host's call, so
        // HeldDocument() already gives the new one while the host part works.
        gHeldDocument = QueryAs<IKymoSchedDoc>(document, IID_IKymoSchedDoc);
        IDocumentClass* hostClass = HostPartDocumentClass();
        return hostClass != nullptr ? hostClass->AddDocument(document) : E_FAIL;
    } catch (...) {
        return HResultFromException();
    }
}

HRESULT STDMETHODCALLTYPE DocumentClass::RemoveDocument(IUnknown* document)
{
    try {
        // Both sides are IKymoSchedDoc pointers and so can be compared. Removing an older document
        // leaves the hold alone: after adding A and then B, removing A keeps B. The local pointer
        // keeps the document alive through the Reset().
        if (ComPtr<IKymoSchedDoc> scheduleDocument = QueryAs<IKymoSchedDoc>(document, IID_IKymoSchedDoc);
            scheduleDocument && scheduleDocument.Get() == gHeldDocument.Get())
            gHeldDocument.Reset();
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
        ComPtr<IUnknown> holder;
        const HRESULT result = service->RegisterTarget(RecurraGUID, handler, argument, holder.Out());
        // Reached only when a service was found; without one the command target set earlier stays
        // as it is. The local holder gives up its own reference on return.
        SetCommandTarget(0, holder.Get());
        return result;
    } catch (...) {
        return HResultFromException();
    }
}

IKymoSchedDoc* DocumentClass::HeldDocument() noexcept
{
    // A borrowed pointer: a later AddDocument() or RemoveDocument() may drop the reference behind
    // it, so a caller that keeps it longer must add its own.
    return gHeldDocument.Get();
}

} // namespace KymoRecurra
