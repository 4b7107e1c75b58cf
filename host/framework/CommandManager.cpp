/*
 * Keeps a list of reference-counted commands, unique by id, and runs, queries and removes them on
 * request. The list owns one reference to each command and is guarded by mLock; the state listener
 * has a lock of its own. Execute, UpdateStates and RemoveCommandsIf pick their commands under
 * mLock but call into them after letting it go, because handlers may come back to the manager and
 * the mutex is not recursive. Observer calls are passed on to the subject, which Execute notifies
 * after a successful run.
 */
#include "host/framework/CommandManager.h"

#include "host/api/HostIds.h"
#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "host/framework/Subject.h"

#include <algorithm>

namespace Hox {

namespace {

// A null string is the empty text.
bool ReadText(IVYRString* string, std::u16string& text)
{
    // Cleared first, so that a null string succeeds with an empty text whatever the caller's
    // variable held.
    text.clear();
    return string == nullptr || HostString::TextOf(string, text);
}

} // namespace

CommandManager* CommandManager::Create(ObserverRegistry* registry)
{
    return new CommandManager(registry);
}

CommandManager::CommandManager(ObserverRegistry* registry)
    : mSubject(Subject::Create(registry, static_cast<IHOXCommandManager*>(this)))
{
}

// Removal goes through RemoveCommandsIf so that each handler is let go and the list's references
// are returned; the subject is released last.
CommandManager::~CommandManager()
{
    RemoveCommandsIf([](HOXCommand*) { return true; });
    mSubject->Release();
}

HRESULT CommandManager::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // Both base interfaces derive from IUnknown, so one of them has to stand for it. Using the
    // same one each time keeps the IUnknown pointer identical, which COM relies on to compare
    // objects.
    if (iid == IID_IUnknown || iid == IID_IHOXCommandManager)
        *object = static_cast<IHOXCommandManager*>(this);
    else if (iid == IID_ISubject)
        *object = static_cast<ISubject*>(this);
    else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG CommandManager::AddRef()
{
    return ++mReferences;
}

ULONG CommandManager::Release()
{
    // The count is kept in a local because mReferences no longer exists after the delete.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// The numbers continue after the three IUnknown methods. There is no 7 in the list below because
// CreateCommand is declared in that place, between Reserved6 and Reserved8.
#define HOX_MANAGER_RESERVED(n)                                                                                        \
    HRESULT CommandManager::Reserved##n()                                                                              \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
HOX_MANAGER_RESERVED(3)
HOX_MANAGER_RESERVED(4)
HOX_MANAGER_RESERVED(5)
HOX_MANAGER_RESERVED(6)
HOX_MANAGER_RESERVED(8)
HOX_MANAGER_RESERVED(9)
HOX_MANAGER_RESERVED(10)
HOX_MANAGER_RESERVED(11)
HOX_MANAGER_RESERVED(12)
HOX_MANAGER_RESERVED(13)
HOX_MANAGER_RESERVED(14)
HOX_MANAGER_RESERVED(15)
#undef HOX_MANAGER_RESERVED

HRESULT CommandManager::CreateCommand(DWORD id, IVYRString* menuPath, IVYRString* name, IVYRString* text,
                                      LONG /*reserved1*/, LONG /*reserved2*/, IVYRString* text2, IVYRString* text3,
                                      IVYRString* text4, DWORD flags, IHOXCommandHandler* handler, LONG /*reserved3*/,
                                      LONG /*reserved4*/, IHOXCommand** command)
{
    if (command == nullptr)
        return E_POINTER;
    *command = nullptr;
    if (handler == nullptr)
        return E_POINTER;
    return Guarded([&] {
        CommandTexts texts;
        if (!ReadText(menuPath, texts.menuPath) || !ReadText(name, texts.name) || !ReadText(text, texts.text) ||
            !ReadText(text2, texts.text2) || !ReadText(text3, texts.text3) || !ReadText(text4, texts.text4))
            return E_INVALIDARG;
        // The texts are read before the lock is taken. The check for the id and the insertion
        // share one lock, so two threads cannot both add the same id.
        std::lock_guard guard(mLock);
        if (std::any_of(mCommands.begin(), mCommands.end(), [id](HOXCommand* known) { return known->Id() == id; }))
            return E_INVALIDARG;
        // Room is made before the command exists, so the push_back below cannot fail for lack of
        // memory and leave a created command that nobody owns.
        mCommands.reserve(mCommands.size() + 1);
        HOXCommand* created = HOXCommand::Create(id, std::move(texts), flags, handler);
        created->SetStateListener(
            [this](DWORD changedId, DWORD before, DWORD after) { StateChanged(changedId, before, after); });
        mCommands.push_back(created); // the manager's reference
        created->AddRef();
        *command = created; // the caller's
        return S_OK;
    });
}

HRESULT CommandManager::FindCommand(DWORD id, IHOXCommand** command)
{
    if (command == nullptr)
        return E_POINTER;
    // The reference is added while the lock is held; otherwise another thread could remove the
    // command and free it between the search and AddRef.
    std::lock_guard guard(mLock);
    auto known = std::find_if(mCommands.begin(), mCommands.end(), [id](HOXCommand* c) { return c->Id() == id; });
    if (known == mCommands.end()) {
        *command = nullptr;
        return E_INVALIDARG;
    }
    (*known)->AddRef();
    *command = *known;
    return S_OK;
}

HRESULT CommandManager::QueryEvent(DWORD eventId)
{
    return mSubject->QueryEvent(eventId);
}

HRESULT CommandManager::Attach(IObserver* observer)
{
    return mSubject->Attach(observer);
}

HRESULT CommandManager::Detach(IObserver* observer)
{
    return mSubject->Detach(observer);
}

HRESULT CommandManager::AttachForEvent(IObserver* observer, DWORD eventId, LONG reserved)
{
    return mSubject->AttachForEvent(observer, eventId, reserved);
}

HRESULT CommandManager::Execute(DWORD id)
{
    HOXCommand* command = nullptr;
    {
        std::lock_guard guard(mLock);
        auto known = std::find_if(mCommands.begin(), mCommands.end(), [id](HOXCommand* c) { return c->Id() == id; });
        if (known == mCommands.end())
            return E_INVALIDARG;
        command = *known;
        command->AddRef(); // the handler may remove the command while it runs
    }
    HRESULT result = command->Execute();
    command->Release();
    // A failed run is not announced. The command's reference is already gone here, so the record
    // carries the id and not the object.
    if (SUCCEEDED(result)) {
        // Padded to two 64-bit words, as every record of the host's events is.
        const DWORD record[4] = {id, 0, 0, 0};
        mSubject->Notify(kEventHostCommand, record);
    }
    return result;
}

// Works on a copy of the list with a reference held on each entry. A command removed during the
// loop therefore stays alive and is still asked, while one created meanwhile waits for the next
// call.
void CommandManager::UpdateStates()
{
    std::vector<HOXCommand*> commands;
    {
        std::lock_guard guard(mLock);
        commands = mCommands;
        for (HOXCommand* command : commands)
            command->AddRef();
    }
    // Outside the lock: a handler may create or find commands while it answers.
    for (HOXCommand* command : commands) {
        command->UpdateState();
        command->Release();
    }
}

void CommandManager::SetStateListener(HOXCommand::StateListener listener)
{
    std::lock_guard guard(mListenerLock);
    mStateListener = std::move(listener);
}

// The listener is copied and called without the lock, so it may itself call SetStateListener. A
// call already under way can still reach the old listener after it has been replaced.
void CommandManager::StateChanged(DWORD id, DWORD before, DWORD after)
{
    HOXCommand::StateListener listener;
    {
        std::lock_guard guard(mListenerLock);
        listener = mStateListener;
    }
    if (listener)
        listener(id, before, after);
}

// The pointer is only good while the command stays in the list; FindCommand is the one to use when
// the command must outlive a removal.
HOXCommand* CommandManager::Find(DWORD id) const
{
    std::lock_guard guard(mLock);
    auto known = std::find_if(mCommands.begin(), mCommands.end(), [id](HOXCommand* c) { return c->Id() == id; });
    return known == mCommands.end() ? nullptr : *known;
}

std::vector<HOXCommand*> CommandManager::Commands() const
{
    std::lock_guard guard(mLock);
    return mCommands;
}

// `matches` runs with mLock held, so it must not call methods of the manager that take this lock.
std::size_t CommandManager::RemoveCommandsIf(const std::function<bool(HOXCommand*)>& matches)
{
    std::vector<HOXCommand*> removed;
    {
        std::lock_guard guard(mLock);
        // The stable partition keeps creation order, which Commands promises: removing 2 and 4
        // from 1, 2, 3, 4 leaves 1, 3 and moves 2, 4 into `removed`.
        auto kept = std::stable_partition(mCommands.begin(), mCommands.end(),
                                          [&matches](HOXCommand* command) { return !matches(command); });
        removed.assign(kept, mCommands.end());
        mCommands.erase(kept, mCommands.end());
    }
    // Outside the lock: letting go of a handler may run code that creates or finds commands.
    for (HOXCommand* command : removed) {
        // Others may still hold references to the command, so Release alone might not free it. The
        // handler is let go explicitly, whatever happens to the command object.
        command->ReleaseHandler();
        command->Release();
    }
    return removed.size();
}

} // namespace Hox
