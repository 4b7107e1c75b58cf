/*
 * Reaches the schedule document in two steps: the host document is asked for its container, and
 * the part found there for IKymoSchedDoc.
 */
#include "schedule/ScheduleDocumentOf.h"

#include "host/api/IKymoDocumentContainer.h"
#include "hostclient/FrameworkAccessors.h"

namespace KymoRecurra {

ComPtr<IKymoSchedDoc> ScheduleDocumentOf(IUnknown* hostDocument)
{
    ComPtr<IKymoDocumentContainer> container =
        QueryAs<IKymoDocumentContainer>(hostDocument, IID_IKymoDocumentContainer);
    if (!container)
        return nullptr;
    ComPtr<IUnknown> part;
    // Drops whatever a failed search left in the pointer before it is queried.
    if (FAILED(container->FindPart(GetRecurraClassId(), 0, part.Out())))
        part.Reset();
    return QueryAs<IKymoSchedDoc>(part.Get(), IID_IKymoSchedDoc);
}

} // namespace KymoRecurra
