// Whether the host lets the module's windows show: the host setting "vyr\application\visible".
#pragma once

// True without the host, without its settings object, or when the setting is missing.
bool IsApplicationVisible();

namespace ApplicationVisibleTesting {

// Forgets the cached settings object, for tests that change the host under it.
void Reset();

} // namespace ApplicationVisibleTesting
