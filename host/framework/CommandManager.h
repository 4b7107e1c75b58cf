// The framework's command manager: the host's commands by id. It is a subject too, for the
// host's command events.
#pragma once

#include "host/api/IHOXCommandManager.h"
#include "host/api/ISubject.h"
#include "host/framework/HOXCommand.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <vector>

namespace Hox {

class ObserverRegistry;
class Subject;

class CommandManager final : public IHOXCommandManager, public ISubject {
public:
    // A new manager with one reference, the creator's; its subject is known to the registry.
    static CommandManager* Create(ObserverRegistry* registry);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    // Null strings are empty texts. E_POINTER without a handler or out pointer; E_INVALIDARG
    // for an id that a command has already (the first command stays) or a text that cannot be
    // read.
    HRESULT STDMETHODCALLTYPE CreateCommand(DWORD id, IVYRString* menuPath, IVYRString* name, IVYRString* text,
                                            LONG reserved1, LONG reserved2, IVYRString* text2, IVYRString* text3,
                                            IVYRString* text4, DWORD flags, IHOXCommandHandler* handler, LONG reserved3,
                                            LONG reserved4, IHOXCommand** command) override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;
    HRESULT STDMETHODCALLTYPE Reserved10() override;
    HRESULT STDMETHODCALLTYPE Reserved11() override;
    HRESULT STDMETHODCALLTYPE Reserved12() override;
    HRESULT STDMETHODCALLTYPE Reserved13() override;
    HRESULT STDMETHODCALLTYPE Reserved14() override;
    HRESULT STDMETHODCALLTYPE Reserved15() override;
    // E_INVALIDARG and null for an id that no command has.
    HRESULT STDMETHODCALLTYPE FindCommand(DWORD id, IHOXCommand** command) override;

    // ISubject, through the manager's subject.
    HRESULT STDMETHODCALLTYPE QueryEvent(DWORD eventId) override;
    HRESULT STDMETHODCALLTYPE Attach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE Detach(IObserver* observer) override;
    HRESULT STDMETHODCALLTYPE AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved) override;

    // No reference added; null for an unknown id.
    HOXCommand* Find(DWORD id) const;
    // In the order they were created; no reference added.
    std::vector<HOXCommand*> Commands() const;
    // Runs the command as the host's menu does (HOXCommand::Execute) and, when it ran, notifies
    // the manager's subject of kEventHostCommand with the command's id as a 32-bit record.
    // E_INVALIDARG for an unknown id.
    HRESULT Execute(DWORD id);
    // Asks every command's handler for its state (HOXCommand::UpdateState), as the host does
    // before it shows its menus.
    void UpdateStates();
    // Told of every state change of the manager's commands (the host's timeline listens);
    // an empty listener stops the news.
    void SetStateListener(HOXCommand::StateListener listener);
    // Removes each command for which `matches` is true, letting go of its handler (the host uses
    // it for a module's commands before it unloads their code); answers how many.
    std::size_t RemoveCommandsIf(const std::function<bool(HOXCommand*)>& matches);
    Subject& Events() { return *mSubject; }

private:
    explicit CommandManager(ObserverRegistry* registry);
    ~CommandManager();

    void StateChanged(DWORD id, DWORD before, DWORD after);

    std::atomic<ULONG> mReferences{1};
    Subject* mSubject;
    mutable std::mutex mLock;
    std::vector<HOXCommand*> mCommands;
    mutable std::mutex mListenerLock;
    HOXCommand::StateListener mStateListener;
};

} // namespace Hox
