// A scenario command: each keyword of the language is a small step class in a file of its own
// under commands/, registered there with a ScenarioCommandRegistration. Its parser checks the
// line's arguments before anything runs; the step then runs in the scenario's host. What it
// registers besides (usage, meaning, example) is what `kymorex help` shows.
#pragma once

#include "host/cli/scenario/ScenarioLine.h"

#include <memory>
#include <string>
#include <vector>

namespace Kymorex {

class ScenarioContext;

class ScenarioStep {
public:
    virtual ~ScenarioStep() = default;
    // Throws ScenarioError when the step fails or its expectation is not met.
    virtual void Run(ScenarioContext& context) = 0;
};

// Throws ScenarioError for arguments it cannot take.
using ScenarioParser = std::unique_ptr<ScenarioStep> (*)(const ScenarioLine& line);

struct ScenarioCommand {
    std::string keyword;
    std::string usage; // the forms of the line, " | " between two forms
    ScenarioParser parse;
    std::string meaning; // what the step does, a line per form
    std::string example; // lines as a scenario writes them
};

// The registered commands, by keyword.
const ScenarioCommand* FindScenarioCommand(const std::string& keyword);
std::vector<ScenarioCommand> ScenarioCommands();

struct ScenarioCommandRegistration {
    ScenarioCommandRegistration(std::string keyword, std::string usage, ScenarioParser parse, std::string meaning = {},
                                std::string example = {});
};

} // namespace Kymorex
