// The engine's host commands "Recurra..." and "Recurra Panel".
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

// Not created yet; Initialize does not come here while the preferences are not read.
void KymoSchedGlobal::CreateCommands() {}

} // namespace KymoRecurra
