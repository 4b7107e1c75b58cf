// `kymorex demo`: a built-in scenario in the stand-in host: Recurra.so loaded from the
// executable's folder, two data files, a schedule set up and started from the status panel,
// two days of recordings in virtual time, and the host's timeline of what happened.
#pragma once

#include <ostream>

namespace Kymorex {

// 0 when every step worked.
int RunDemo(std::ostream& out, std::ostream& err);

} // namespace Kymorex
