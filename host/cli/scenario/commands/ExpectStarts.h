// expect starts NAME at DATE TIME every DURATION count N [then at ...]: the data file's
// recordings started exactly at these local times, no more and no fewer. Each run gives its
// first start and a fixed period; "then" adds another run (the next day's window, say).
#pragma once

#include "host/cli/scenario/ScenarioLine.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <memory>

namespace Kymorex {

std::unique_ptr<ScenarioStep> ParseExpectStarts(const ScenarioLine& line);

} // namespace Kymorex
