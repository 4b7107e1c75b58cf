// The schedule document of a host data file: the file's part of the module's document class,
// asked for IKymoSchedDoc. Null when the file has none; the caller releases what it gets.
#pragma once

#include "platform/com/Unknown.h"
#include "schedule/IKymoSchedDoc.h"

namespace KymoRecurra {

IKymoSchedDoc* ScheduleDocumentOf(IUnknown* hostDocument);

} // namespace KymoRecurra
