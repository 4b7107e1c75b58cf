#include "schedule/ScheduleDocumentOf.h"

#include "host/api/IKymoDocumentContainer.h"
#include "hostclient/FrameworkAccessors.h"

namespace KymoRecurra {

IKymoSchedDoc* ScheduleDocumentOf(IUnknown* hostDocument)
{
    if (hostDocument == nullptr)
        return nullptr;
    IKymoDocumentContainer* container = nullptr;
    if (FAILED(hostDocument->QueryInterface(IID_IKymoDocumentContainer, reinterpret_cast<void**>(&container))) ||
        container == nullptr)
        return nullptr;
    IUnknown* part = nullptr;
    if (FAILED(container->FindPart(GetRecurraClassId(), 0, &part)))
        part = nullptr;
    container->Release();
    if (part == nullptr)
        return nullptr;
    IKymoSchedDoc* document = nullptr;
    if (FAILED(part->QueryInterface(IID_IKymoSchedDoc, reinterpret_cast<void**>(&document))))
        document = nullptr;
    part->Release();
    return document;
}

} // namespace KymoRecurra
