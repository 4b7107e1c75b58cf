// `kymorex help`: the scenario language of `kymorex run`: how a file is written, every step with
// its forms, what it does and an example (from the steps' own registrations), the fields of the
// settings dialog for `answer dialog`, and the exit codes.
#pragma once

#include <ostream>

namespace Kymorex {

void WriteScenarioHelp(std::ostream& out);

} // namespace Kymorex
