/*
 * Finds the host's sampling object through the class registry, keeps it in one process-wide cache,
 * and answers the busy question from it. A lookup that fails or throws ends as null, which the
 * busy question then turns into false.
 */
#include "ui/SamplingService.h"

#include "host/api/HostIds.h"
#include "hostclient/CachedInterface.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageId.h"

namespace {

constinit CachedInterface gSamplingService;

// With one reference, or null.
IUnknown* FetchSamplingService()
{
    try {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        if (registry == nullptr)
            return nullptr;
        const DWORD id = MakeMessageId(MessageClassNumber<GUID_HostSamplingService>(), kSamplingServiceObject);
        void* object = nullptr;
        // A success code with a null object counts as a failure too.
        if (FAILED(registry->GetClassObject(id, IID_IKymoSamplingService, &object)) || object == nullptr)
            return nullptr;
        return static_cast<IKymoSamplingService*>(object);
    } catch (...) {
        // No framework, or no number for the service's class yet.
        return nullptr;
    }
}

} // namespace

namespace KymoRecurra {

IKymoSamplingService* GetSamplingService()
{
    try {
        return gSamplingService.Get<IKymoSamplingService>(&FetchSamplingService);
    } catch (...) {
        return nullptr;
    }
}

bool IsHostSamplingBusy()
{
    IKymoSamplingService* service = GetSamplingService();
    if (service == nullptr)
        return false;
    VARIANT_BOOL busy = VARIANT_FALSE;
    // A failed call counts as not busy whatever it left in the flag, and any non-zero flag counts
    // as busy, not just VARIANT_TRUE.
    return SUCCEEDED(service->IsBusy(&busy)) && busy != VARIANT_FALSE;
}

} // namespace KymoRecurra

namespace SamplingServiceTesting {

void Forget()
{
    gSamplingService.Forget();
}

} // namespace SamplingServiceTesting
