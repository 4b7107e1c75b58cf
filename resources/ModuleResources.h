// The module's resources, compiled from the sources in this folder at build time and handed to
// the platform's resource functions, which find them under the module's instance handle.
#pragma once

// Registers them once; also done during static initialisation. Callers that may run before
// that (other static initialisers) call it first.
void RegisterModuleResources();
