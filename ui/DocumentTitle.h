// The title under which the host shows a document, for the panels' captions and questions.
#pragma once

#include "base/String.h"
#include "platform/com/Unknown.h"

namespace KymoRecurra {

// Empty when the object is null or has no title to give.
VYR::String DocumentTitle(IUnknown* object);

} // namespace KymoRecurra
