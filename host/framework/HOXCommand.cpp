/*
 * Runs one host command through its handler and tracks its state flags. Execute and UpdateState
 * copy the handler pointer under mLock with a reference of their own, then call it unlocked, so
 * the handler may use the command or even let itself go meanwhile. UpdateState turns the handler's
 * answer into a ChangeState call, which reports real changes to the listener. State lives in an
 * atomic, while the mutex guards the handler and the listener.
 */
#include "host/framework/HOXCommand.h"

#include "host/framework/CommandState.h"

namespace Hox {

HOXCommand* HOXCommand::Create(DWORD id, CommandTexts texts, DWORD flags, IHOXCommandHandler* handler)
{
    return new HOXCommand(id, std::move(texts), flags, handler);
}

HOXCommand::HOXCommand(DWORD id, CommandTexts texts, DWORD flags, IHOXCommandHandler* handler)
    : mId(id), mTexts(std::move(texts)), mFlags(flags), mHandler(handler)
{
    // A command may be made without a handler; Execute then answers E_FAIL.
    if (mHandler != nullptr)
        mHandler->AddRef();
}

HOXCommand::~HOXCommand()
{
    ReleaseHandler();
}

HRESULT HOXCommand::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXCommand) {
        *object = static_cast<IHOXCommand*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG HOXCommand::AddRef()
{
    return ++mReferences;
}

ULONG HOXCommand::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// Defines one interface slot that does nothing but answer E_NOTIMPL; the macro is dropped again
// after its uses.
#define HOX_COMMAND_RESERVED(n)                                                                                        \
    HRESULT HOXCommand::Reserved##n()                                                                                  \
    {                                                                                                                  \
        return E_NOTIMPL;                                                                                              \
    }
HOX_COMMAND_RESERVED(3)
HOX_COMMAND_RESERVED(4)
HOX_COMMAND_RESERVED(5)
HOX_COMMAND_RESERVED(6)
HOX_COMMAND_RESERVED(7)
HOX_COMMAND_RESERVED(8)
HOX_COMMAND_RESERVED(9)
HOX_COMMAND_RESERVED(10)
HOX_COMMAND_RESERVED(11)
HOX_COMMAND_RESERVED(12)
HOX_COMMAND_RESERVED(13)
HOX_COMMAND_RESERVED(14)
HOX_COMMAND_RESERVED(15)
HOX_COMMAND_RESERVED(16)
HOX_COMMAND_RESERVED(17)
#undef HOX_COMMAND_RESERVED

HRESULT HOXCommand::ChangeState(DWORD flagsToSet, DWORD flagsToClear)
{
    // A failed exchange reloads `state`, so the new value is worked out again from what another
    // thread stored and no change is lost. With state 5, clear 4 and set 2, the result is (5 & ~4)
    // | 2 = 3. After the loop `state` holds exactly the value that was replaced.
    DWORD state = mState.load();
    DWORD changed = 0;
    do {
        changed = (state & ~flagsToClear) | flagsToSet;
    } while (!mState.compare_exchange_weak(state, changed));
    // Setting a flag that is already set, or clearing one that is not, is no news: the listener
    // stays quiet.
    if (changed == state)
        return S_OK;
    StateListener listener;
    {
        std::lock_guard guard(mLock);
        // A copy is called, so the listener can be replaced or dropped while it runs. A call
        // already under way may therefore still reach a listener that was just removed.
        listener = mStateListener;
    }
    // Outside the lock: the listener may look at this command.
    if (listener) {
        try {
            listener(mId, state, changed);
        } catch (...) {
            // The state has changed; what the host does with the news is its own affair.
        }
    }
    return S_OK;
}

void HOXCommand::SetStateListener(StateListener listener)
{
    std::lock_guard guard(mLock);
    mStateListener = std::move(listener);
}

IHOXCommandHandler* HOXCommand::Handler() const
{
    std::lock_guard guard(mLock);
    return mHandler;
}

HRESULT HOXCommand::Execute()
{
    // Refused before the handler is looked at, so a disabled command without a handler answers
    // E_ACCESSDENIED, not E_FAIL.
    if (IsDisabled())
        return E_ACCESSDENIED;
    IHOXCommandHandler* handler = nullptr;
    {
        std::lock_guard guard(mLock);
        handler = mHandler;
        // Keeps the handler alive through OnCommand even if ReleaseHandler runs during that call.
        if (handler != nullptr)
            handler->AddRef();
    }
    if (handler == nullptr)
        return E_FAIL;
    HRESULT result = E_FAIL;
    try {
        result = handler->OnCommand(mId);
    } catch (...) {
        result = E_FAIL;
    }
    handler->Release();
    return result;
}

HRESULT HOXCommand::UpdateState()
{
    IHOXCommandHandler* handler = nullptr;
    {
        std::lock_guard guard(mLock);
        handler = mHandler;
        if (handler != nullptr)
            handler->AddRef();
    }
    if (handler == nullptr)
        return E_FAIL;
    CommandState* state = CommandState::Create();
    HRESULT result = E_FAIL;
    try {
        result = handler->QueryCommandState(mId, static_cast<IHOXCommandState*>(state));
    } catch (...) {
        result = E_FAIL;
    }
    handler->Release();
    // The flag moves only if the handler both succeeded and gave an answer; otherwise the command
    // stays as it was. Going through ChangeState means the listener hears of it only when the flag
    // really flips.
    if (SUCCEEDED(result) && state->Answered()) {
        if (state->Enabled())
            ChangeState(0, kCommandStateDisabled);
        else
            ChangeState(kCommandStateDisabled, 0);
    }
    state->Release();
    return result;
}

void HOXCommand::ReleaseHandler()
{
    IHOXCommandHandler* handler = nullptr;
    StateListener listener;
    {
        std::lock_guard guard(mLock);
        handler = mHandler;
        mHandler = nullptr;
        // Swapped out and not cleared in place, so that what the listener captured is destroyed
        // after the lock is dropped. A second call finds both empty and does nothing.
        listener.swap(mStateListener);
    }
    // Outside the lock: the handler's last release may run code that reaches this command.
    if (handler != nullptr)
        handler->Release();
}

} // namespace Hox
