// The schedule kept in the host's preference store under "vyr\Recurra".
#include "schedule/KymoSchedGlobal.h"

namespace KymoRecurra {

// The stored values are not read yet, so the engine starts from its defaults and Initialize
// creates no commands.
bool KymoSchedGlobal::ReadGlobalSettings()
{
    return false;
}

// Nothing is stored yet.
bool KymoSchedGlobal::WriteGlobalSettings()
{
    return false;
}

} // namespace KymoRecurra
