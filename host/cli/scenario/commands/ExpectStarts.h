// expect starts NAME at DATE TIME every DURATION count N [then at ...] [within DURATION]: the
// data file's recordings started at these local times, no more and no fewer. Each run gives its
// first start and a fixed period; "then" adds another run (the next day's window, say). With
// "within", each start may come that much late (never early): the schedule reacts on its
// once-a-second tick after a lead time, so a start follows its ideal time by a second or two.
#pragma once

#include "host/cli/scenario/ScenarioLine.h"
#include "host/cli/scenario/ScenarioStep.h"

#include <memory>

namespace Kymorex {

std::unique_ptr<ScenarioStep> ParseExpectStarts(const ScenarioLine& line);

} // namespace Kymorex
