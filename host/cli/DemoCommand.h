// `kymorex demo`: starts the stand-in host, loads Recurra.so from the executable's folder,
// lets it register, lists what it registered, initialised and reported, terminates its
// singletons and unloads it, telling each step.
#pragma once

#include <ostream>

namespace Kymorex {

// 0 when every step worked.
int RunDemo(std::ostream& out, std::ostream& err);

} // namespace Kymorex
