// One host command: its id, menu path, name, texts and flags as its creator gave them, its
// state flags, and the handler that runs it.
#pragma once

#include "host/api/IHOXCommand.h"
#include "host/api/IHOXCommandHandler.h"

#include <atomic>
#include <functional>
#include <mutex>
#include <string>

namespace Hox {

struct CommandTexts {
    std::u16string menuPath;
    std::u16string name;
    std::u16string text;
    std::u16string text2;
    std::u16string text3;
    std::u16string text4;
};

class HOXCommand final : public IHOXCommand {
public:
    // Told (id, state before, state after) when ChangeState changed the state.
    using StateListener = std::function<void(DWORD id, DWORD before, DWORD after)>;

    // A new command with one reference, the caller's; it holds one on the handler.
    static HOXCommand* Create(DWORD id, CommandTexts texts, DWORD flags, IHOXCommandHandler* handler);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    HRESULT STDMETHODCALLTYPE Reserved3() override;
    HRESULT STDMETHODCALLTYPE Reserved4() override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    HRESULT STDMETHODCALLTYPE Reserved6() override;
    HRESULT STDMETHODCALLTYPE Reserved7() override;
    HRESULT STDMETHODCALLTYPE Reserved8() override;
    HRESULT STDMETHODCALLTYPE Reserved9() override;
    HRESULT STDMETHODCALLTYPE Reserved10() override;
    HRESULT STDMETHODCALLTYPE Reserved11() override;
    HRESULT STDMETHODCALLTYPE Reserved12() override;
    HRESULT STDMETHODCALLTYPE Reserved13() override;
    HRESULT STDMETHODCALLTYPE Reserved14() override;
    HRESULT STDMETHODCALLTYPE Reserved15() override;
    HRESULT STDMETHODCALLTYPE Reserved16() override;
    HRESULT STDMETHODCALLTYPE Reserved17() override;
    // Clears, then sets: a flag in both ends up set.
    HRESULT STDMETHODCALLTYPE ChangeState(DWORD flagsToSet, DWORD flagsToClear) override;

    DWORD Id() const { return mId; }
    const CommandTexts& Texts() const { return mTexts; }
    DWORD Flags() const { return mFlags; }
    DWORD State() const { return mState; }
    bool IsDisabled() const { return (mState & kCommandStateDisabled) != 0; }
    // No reference added; null once the handler was let go.
    IHOXCommandHandler* Handler() const;

    // Runs the command through its handler's OnCommand and answers what that answered.
    // E_ACCESSDENIED while the command is disabled, E_FAIL without a handler or when it threw.
    HRESULT Execute();
    // Asks the handler for the command's state, as the host's menu does before it shows the
    // command, and sets or clears the disabled flag by the answer. A handler that answers
    // nothing leaves the state as it is. The handler's result; E_FAIL without a handler.
    HRESULT UpdateState();
    // Lets go of the handler and the state listener; the command then runs nothing. The host
    // does this before the handler's code is unloaded, and it breaks the cycle of a handler that
    // holds its commands.
    void ReleaseHandler();
    void SetStateListener(StateListener listener);

private:
    HOXCommand(DWORD id, CommandTexts texts, DWORD flags, IHOXCommandHandler* handler);
    ~HOXCommand();

    std::atomic<ULONG> mReferences{1};
    const DWORD mId;
    const CommandTexts mTexts;
    const DWORD mFlags;
    std::atomic<DWORD> mState{0};
    mutable std::mutex mLock;
    IHOXCommandHandler* mHandler;
    StateListener mStateListener;
};

} // namespace Hox
