// The host's own resources (its string table), compiled from Kymorex.strings beside this
// file at build time and linked into the kymorex executable, where a null module handle finds
// them.
#pragma once

// Registers them once; also done during static initialisation.
void RegisterHostResources();
