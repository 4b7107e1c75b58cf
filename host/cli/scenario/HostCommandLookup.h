// Finding a command of the command manager as scenario lines name it: by id (0x800B0004 or a
// decimal number) or by name ("Start", "Recurra..."), compared without regard to case.
#pragma once

#include "host/framework/HOXCommand.h"

#include <string>

namespace Kymorex {

// Throws ScenarioError naming the known commands when there is none.
Hox::HOXCommand& FindHostCommand(const std::string& idOrName);
// "Start" or, for a command without a name, its id in hex.
std::string CommandLabel(const Hox::HOXCommand& command);

} // namespace Kymorex
