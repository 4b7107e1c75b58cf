// `kymorex selftest [--list] [--test NAME] [--break FAULT]`: the host loads Recurra.so from the
// executable's folder, lets it register (which adds its self-test suite to the host's
// unit-test registry), and runs the registered tests through the host's test runner: every
// test, or the one named. Each test's line gives its name, whether it passed, the value
// registered with it and its suite's owner, and a failure's text follows on the next line.
// --break runs them against event enumerators broken on purpose, to see the tests fail.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace Kymorex {

// 0 when every test run passed, 1 when one failed or none could be run, 2 for arguments that
// make no sense (with the usage on `err`).
int RunSelftest(const std::vector<std::string>& arguments, std::ostream& out, std::ostream& err);

} // namespace Kymorex
