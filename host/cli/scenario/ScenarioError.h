// A scenario line that cannot be read or whose expectation failed; the runner puts the file
// and line in front of the message.
#pragma once

#include <stdexcept>
#include <string>

namespace Kymorex {

class ScenarioError : public std::runtime_error {
public:
    explicit ScenarioError(const std::string& message) : std::runtime_error(message) {}
};

} // namespace Kymorex
