// expect file PATH line TEXT: the file at PATH (a drive path, or a path in the scenario's
// folder) has a line that reads exactly TEXT, whichever way its lines end.
#pragma once

#include "host/cli/scenario/ScenarioLine.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <memory>

namespace Kymorex {

std::unique_ptr<ScenarioStep> ParseExpectFile(const ScenarioLine& line);

} // namespace Kymorex
