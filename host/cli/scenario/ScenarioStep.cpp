/*
 * Keeps the scenario commands in one map that static ScenarioCommandRegistration objects fill and
 * that parsing and help read by keyword.
 */
#include "host/cli/scenario/ScenarioStep.h"

#include <algorithm>
#include <map>

namespace Kymorex {

namespace {

// Filled during static initialisation, so it must exist before the first registration.
std::map<std::string, ScenarioCommand>& Registry()
{
    static std::map<std::string, ScenarioCommand> commands;
    return commands;
}

} // namespace

const ScenarioCommand* FindScenarioCommand(const std::string& keyword)
{
    auto found = Registry().find(keyword);
    // Map entries do not move when others are added, so the pointer stays good.
    return found == Registry().end() ? nullptr : &found->second;
}

std::vector<ScenarioCommand> ScenarioCommands()
{
    std::vector<ScenarioCommand> commands;
    // The map is sorted, so the commands come out in keyword order, whatever order they registered
    // in.
    for (const auto& [keyword, command] : Registry())
        commands.push_back(command);
    return commands;
}

ScenarioCommandRegistration::ScenarioCommandRegistration(std::string keyword, std::string usage, ScenarioParser parse,
                                                         std::string meaning, std::string example)
{
    // Copied because `keyword` itself is moved into the command within the same call. If a keyword
    // is registered twice, emplace keeps the first.
    std::string key = keyword;
    Registry().emplace(std::move(key), ScenarioCommand{std::move(keyword), std::move(usage), parse, std::move(meaning),
                                                       std::move(example)});
}

} // namespace Kymorex
