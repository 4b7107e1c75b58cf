/*
 * Resolves what a scenario line calls a command to the object in the host's command manager.
 * FindHostCommand tries the text as an id and then as a name; when both fail it throws with the
 * labels collected on the way.
 */
#include "host/cli/scenario/HostCommandLookup.h"

#include "host/cli/scenario/ScenarioError.h"
#include "host/framework/HOXFrameWork.h"
#include "platform/win32/WideChar.h"

#include <cctype>
#include <cstdio>

namespace Kymorex {

namespace {

bool ReadId(const std::string& text, DWORD& id)
{
    // Ten characters hold the largest id either way, 0xFFFFFFFF or 4294967295, and keep stoull
    // below from overflowing.
    if (text.empty() || text.size() > 10)
        return false;
    std::size_t digits = 0;
    bool hex = text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X');
    for (std::size_t i = hex ? 2 : 0; i < text.size(); ++i) {
        if (!(hex ? std::isxdigit(static_cast<unsigned char>(text[i]))
                  : std::isdigit(static_cast<unsigned char>(text[i]))))
            return false;
        ++digits;
    }
    // The base is given outright, so 010 is ten and not octal.
    unsigned long long value = std::stoull(text, nullptr, hex ? 16 : 10);
    if (digits == 0 || value > 0xFFFFFFFFULL)
        return false;
    id = static_cast<DWORD>(value);
    return true;
}

} // namespace

std::string CommandLabel(const Hox::HOXCommand& command)
{
    if (!command.Texts().name.empty())
        return "\"" + Utf16ToUtf8(command.Texts().name) + "\"";
    char text[16];
    std::snprintf(text, sizeof(text), "0x%08X", static_cast<unsigned>(command.Id()));
    return text;
}

Hox::HOXCommand& FindHostCommand(const std::string& idOrName)
{
    Hox::CommandManager& manager = Hox::HOXFrameWork::Instance().Commands();
    DWORD id = 0;
    // An id that no command has falls through to the names, so a command named "2026" can still be
    // found by it.
    if (ReadId(idOrName, id)) {
        if (Hox::HOXCommand* command = manager.Find(id))
            return *command;
    }
    std::u16string name = Utf8ToUtf16(idOrName);
    std::string known;
    for (Hox::HOXCommand* command : manager.Commands()) {
        // The first match wins. An empty text matches nothing, though a command without a name
        // would compare equal.
        if (wcsicmp16(command->Texts().name.c_str(), name.c_str()) == 0 && !name.empty())
            return *command;
        known += (known.empty() ? "" : ", ") + CommandLabel(*command);
    }
    throw ScenarioError("no command \"" + idOrName + "\"; the commands are " + (known.empty() ? "none" : known));
}

} // namespace Kymorex
