// The host's memory of persistent windows: where each was, whether it was minimised or
// maximised, whether it was closed, by its 64-bit window id, kept in the preference store
// under kymorex\windows\ID so that it outlives the run.
//
// It is the root of a message-handler tree into which persistent windows hook themselves:
// their notices (kMsgWindowPosition, kMsgWindowShowState, kMsgWindowClosed) reach it through
// their senders, and it sends them the host's requests. Like any parent it holds a reference
// to each hook; a window leaves before it goes.
#pragma once

#include "host/api/IKymoWindowPlacementStore.h"
#include "host/api/IMessageHandler.h"
#include "host/app/PreferenceStore.h"
#include "platform/win32/WinTypes.h"

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

namespace Kymorex {

// What is remembered of one window.
struct RememberedWindow {
    std::optional<RECT> rect;         // screen coordinates, as last reported
    std::optional<DWORD> showCommand; // SC_MINIMIZE, SC_MAXIMIZE or SC_RESTORE
    bool closed = false;
};

class WindowPlacementStore final : public IMessageHandler, public IKymoWindowPlacementStore {
public:
    // More windows than this hooked at once are a mistake.
    static constexpr std::size_t kHookLimit = 64;

    // A new store with one reference, the caller's; it keeps its values in `preferences`.
    static WindowPlacementStore* Create(PreferenceStore& preferences);

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // A window's notice: remembered, then offered to the other windows. A message of another
    // id, or whose payload is short, is only offered on.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;
    // One reference each; the hook's parent becomes this store. E_POINTER for null, E_FAIL
    // beyond kHookLimit; a hook added already stays once.
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler* hook) override;
    // The hook loses its parent and its reference; S_FALSE for a hook that is not there.
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler* hook) override;
    // The store is a root: E_NOTIMPL.
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) override;
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) override;
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage* message) override;

    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RecallPlacement(IHOXMessage* request, IUnknown** reply) override;

    // What the store remembers of the window; nothing for a window never reported (or whose
    // stored values cannot be read).
    RememberedWindow Remembered(ULONGLONG windowId) const;

    // The host's requests, offered to the hooked windows in hook order. True when one of them
    // handled it; a window that obeys a move request leaves it to the others all the same.
    bool RequestMove(ULONGLONG windowId, const RECT& rect);
    bool RequestShow(ULONGLONG windowId, DWORD systemCommand);
    bool RequestClose(ULONGLONG windowId, DWORD flag = 0);

    std::size_t HookCount() const { return mHooks.size(); }
    // Unhooks, without calling them, the windows for which `gone` is true: for a module
    // whose windows were left behind and that is about to be unloaded.
    void DropHooksIf(const std::function<bool(IMessageHandler*)>& gone);

private:
    explicit WindowPlacementStore(PreferenceStore& preferences);
    ~WindowPlacementStore();

    void Remember(IHOXMessage* message);
    bool Offer(IHOXMessage* message);
    bool Request(DWORD id, ULONGLONG windowId, const void* payload, ULONG size);

    std::atomic<ULONG> mReferences{1};
    PreferenceStore& mPreferences; // one reference, held
    std::vector<IMessageHandler*> mHooks;
};

} // namespace Kymorex
