// `kymorex run FILE`: reads a scenario file, checks every line, then runs the lines one after
// the other in a fresh stand-in host. Between two lines the host's loop delivers what is due.
#pragma once

#include <ostream>
#include <string>

namespace Kymorex {

// Scenario files are small; anything larger is not one.
inline constexpr std::size_t kScenarioFileLimit = 1024 * 1024;
inline constexpr std::size_t kScenarioLineLimit = 4096;

// 0 when every line ran and every expectation held; 1 otherwise, with "FILE:LINE: message" on
// `err`.
int RunScenario(const std::string& path, std::ostream& out, std::ostream& err);
// The same for a scenario held in memory; `name` stands for the file in messages.
int RunScenarioText(const std::string& name, const std::string& text, std::ostream& out, std::ostream& err);

} // namespace Kymorex
