// The host's own commands in the framework's command manager, among them the four that a
// running schedule disables with kCommandStateDisabled. They do nothing of their own yet
// beyond what every command does: running one through the command manager tells its
// observers kEventHostCommand with its id.
#pragma once

#include "host/api/IHOXCommandHandler.h"

#include <atomic>
#include <string>
#include <vector>

namespace Kymorex {

struct HostCommandInfo {
    DWORD id;
    std::u16string name;
    std::u16string menuPath;
};

// The host's commands, in menu order.
std::vector<HostCommandInfo> HostCommandTable();
// The ids of the four commands that a running schedule disables.
std::vector<DWORD> ScheduleLockedCommandIds();

class HostCommands final : public IHOXCommandHandler {
public:
    // Made with one reference, the caller's; the commands are in the command manager then (a
    // command whose id is taken already stays the other's).
    static HostCommands* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE OnCommand(DWORD id) override;
    HRESULT STDMETHODCALLTYPE QueryCommandState(DWORD id, IUnknown* state) override;
    HRESULT STDMETHODCALLTYPE InvokeCommand(DWORD id, DWORD kind, LONG_PTR argument, LONG_PTR value) override;

    // Takes the commands out of the command manager again.
    void Remove();

private:
    HostCommands() = default;
    ~HostCommands() = default;

    std::atomic<ULONG> mReferences{1};
};

} // namespace Kymorex
