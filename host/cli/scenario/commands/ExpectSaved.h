// expect saved PATH comment TEXT | expect saved PATH stream BYTES: what the data file kept
// under PATH holds as the host would read it back: a comment holding TEXT, or a module's
// stream of that many bytes.
#pragma once

#include "host/cli/scenario/ScenarioLine.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <memory>

namespace Kymorex {

std::unique_ptr<ScenarioStep> ParseExpectSaved(const ScenarioLine& line);

} // namespace Kymorex
