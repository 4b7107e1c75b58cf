/*
 * Registers the host's commands with the framework's command manager from one table, with a single
 * HostCommands object as the handler of them all. The handler leaves a command's state as it is
 * and does no work when one is invoked. Its address also marks the commands as the host's, which
 * is how Remove finds them again.
 */
#include "host/app/HostCommands.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXCommandState.h"
#include "host/app/HostMessageIds.h"
#include "host/framework/HOXFrameWork.h"
#include "host/framework/HostString.h"

namespace Kymorex {

std::vector<HostCommandInfo> HostCommandTable()
{
    return {
        {HostMessageId(GUID_HostSamplingService, kSamplingServiceStart), u"Start", u"Sampling|0"},
        {HostMessageId(GUID_HostSamplingCommands, kSamplingCommandSetup), u"Sampling Setup...", u"Sampling|1"},
        {kCommandMonitorMode, u"Monitor", u"Sampling|2"},
        {HostMessageId(GUID_HostCommands, kHostCommandDevices), u"Devices...", u"Setup|0"},
        {kCommandInputSettings, u"Input Settings...", u"Setup|1"},
        {kCommandResetUnit, u"Reset Recording Unit", u"Setup|2"},
    };
}

// These ids must be built from the same class and code as their rows in HostCommandTable, or the
// list would name commands that the table does not make.
std::vector<DWORD> ScheduleLockedCommandIds()
{
    return {HostMessageId(GUID_HostSamplingService, kSamplingServiceStart),
            HostMessageId(GUID_HostSamplingCommands, kSamplingCommandSetup), kCommandMonitorMode,
            HostMessageId(GUID_HostCommands, kHostCommandDevices)};
}

HostCommands* HostCommands::Create()
{
    HostCommands* commands = new HostCommands;
    Hox::CommandManager& manager = Hox::HOXFrameWork::Instance().Commands();
    for (const HostCommandInfo& info : HostCommandTable()) {
        IVYRString* menuPath = Hox::HostString::Create(info.menuPath);
        IVYRString* name = Hox::HostString::Create(info.name);
        IHOXCommand* command = nullptr;
        // A created command comes back with a reference that this loop has no use for, so it is
        // released at once. When a creation fails, the loop passes over it and still makes the
        // rest.
        if (SUCCEEDED(manager.CreateCommand(info.id, menuPath, name, nullptr, 0, 0, nullptr, nullptr, nullptr, 0x12,
                                            commands, 0, 0, &command)))
            command->Release();
        name->Release();
        menuPath->Release();
    }
    return commands;
}

HRESULT HostCommands::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXCommandHandler) {
        *object = static_cast<IHOXCommandHandler*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HostCommands::AddRef()
{
    return ++mReferences;
}

ULONG HostCommands::Release()
{
    // The new count is kept in a local because the member no longer exists after the delete.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT HostCommands::OnCommand(DWORD /*id*/)
{
    return S_OK;
}

HRESULT HostCommands::QueryCommandState(DWORD /*id*/, IUnknown* state)
{
    // The host's own commands keep the state their flags give: a module that disables one
    // (while its schedule runs) is the only one that changes it.
    return state == nullptr ? E_POINTER : S_FALSE;
}

HRESULT HostCommands::InvokeCommand(DWORD /*id*/, DWORD /*kind*/, LONG_PTR /*argument*/, LONG_PTR /*value*/)
{
    return S_FALSE;
}

void HostCommands::Remove()
{
    // Matching by handler rather than by id spares a command that another handler registered under
    // one of the same ids.
    Hox::HOXFrameWork::Instance().Commands().RemoveCommandsIf(
        [this](Hox::HOXCommand* command) { return command->Handler() == this; });
}

} // namespace Kymorex
