// The schedule document of a host data file: the file's part of the module's document class,
// asked for IKymoSchedDoc. Null when the file has none.
#pragma once

#include "platform/com/ComPtr.h"
#include "schedule/IKymoSchedDoc.h"

namespace KymoRecurra {

ComPtr<IKymoSchedDoc> ScheduleDocumentOf(IUnknown* hostDocument);

} // namespace KymoRecurra
