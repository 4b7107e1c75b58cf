/*
 * Reaches the host's objects through its class registry and keeps the two factories and one type
 * id in process-wide caches. The message factory first turns a class GUID into a number, and that
 * number shifted left 16 serves both as the registry's key and as the type id. A step that fails
 * yields null or 0 rather than an exception.
 */
#include "testsuite/unittesthelperlib/TestHostServices.h"

#include "host/api/HostIds.h"
#include "host/api/IKymoDataDocumentFactory.h"
#include "hostclient/CachedInterface.h"
#include "hostclient/FrameworkAccessors.h"
#include "platform/com/ComPtr.h"

#include <atomic>

namespace {

// The host class registry's object for the class of `classGuid`, asked for `iid`.
IUnknown* FromHostClass(const GUID& classGuid, REFIID iid)
{
    IHOXClassRegistry* registry = GetHOXClassRegistry();
    IMessageFactory* messages = GetMessageFactory();
    WORD number = 0;
    if (registry == nullptr || messages == nullptr || FAILED(messages->GetClassNumber(classGuid, &number)))
        return nullptr;
    void* object = nullptr;
    // The number is widened before the shift, so its 16 bits land in the upper half: 5 becomes
    // 0x00050000.
    if (FAILED(registry->GetClassObject(DWORD{number} << 16, iid, &object)))
        return nullptr;
    return static_cast<IUnknown*>(object);
}

constinit CachedInterface gDocumentFactory;
constinit CachedInterface gObjectFactory;
// 0 until the message factory told; then the type id, computed once.
constinit std::atomic<LONG> gCompositeCalcEnumTypeId{0};

} // namespace

// The factory is cached, but each call asks it for another document.
IKymoDataDocument* CreateTestDataDocument()
{
    auto* factory = gDocumentFactory.Get<IKymoDataDocumentFactory>([] {
        return FromHostClass(GUID_HostDataDocumentClass, IID_IKymoDataDocumentFactory);
    });
    void* document = nullptr;
    if (factory == nullptr || FAILED(factory->CreateDocument(nullptr, IID_IKymoDataDocument, &document)))
        return nullptr;
    return static_cast<IKymoDataDocument*>(document);
}

IHOXObjectFactory* ObjectFactoryAccessor::Get()
{
    return gObjectFactory.Get<IHOXObjectFactory>(
        [] { return FromHostClass(GUID_HostObjectFactoryClass, IID_IHOXObjectFactory); });
}

LONG CompositeCalcEnumTypeId::GetId()
{
    // Threads that arrive together may each compute the id, but they store the same value. A
    // failed lookup stores nothing, so a later call asks again.
    LONG id = gCompositeCalcEnumTypeId.load(std::memory_order_acquire);
    if (id != 0)
        return id;
    IMessageFactory* messages = GetMessageFactory();
    WORD number = 0;
    if (messages == nullptr || FAILED(messages->GetClassNumber(GUID_CompositeCalcEnumType, &number)))
        return 0;
    // A number of 0x8000 or more makes the id negative, which is why the cache test is against 0
    // and not for a positive value.
    id = static_cast<LONG>(DWORD{number} << 16);
    gCompositeCalcEnumTypeId.store(id, std::memory_order_release);
    return id;
}

namespace TestHostServicesTesting {

void Reset()
{
    gDocumentFactory.Forget();
    gObjectFactory.Forget();
    gCompositeCalcEnumTypeId.store(0);
}

} // namespace TestHostServicesTesting
