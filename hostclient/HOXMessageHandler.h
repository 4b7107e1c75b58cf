// A node of a message-handler tree: it receives messages and offers them to the handlers
// hooked below it, in hook order. Its sender targets the root of its tree. The three IUnknown
// slots are the concrete class's; a concrete class calls LeaveTree in its own destructor, while
// its reference counting still works, because leaving releases references to this object.
#pragma once

#include "base/InterfaceArray.h"
#include "host/api/IMessageHandler.h"
#include "hostclient/HOXMessageSender.h"

class HOXMessageHandler : public IMessageHandler, public HOXMessageSender {
public:
    HOXMessageHandler();

    // Offers the message to each hook in order: 1 when one of them handled it, else 0.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override;
    // Appends the hook (one reference), then makes this handler its parent. A null hook:
    // E_POINTER; this handler itself: E_INVALIDARG; nothing changes then.
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler* hook) override;
    // A null hook: S_FALSE. A hook that is not in the list: E_FAIL, and it keeps its parent.
    // Else the hook loses its parent and its reference; the others keep their order.
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler* hook) override;
    // Targets the parent's root (holding it unless it is the parent itself), or this handler
    // without a parent.
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) override;
    // The root of the tree, with one reference; a null out pointer is accepted.
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler** root) override;
    // False only for a message with flag kNotForSender that this handler's sender sent.
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage* message) override;

    // Every hook loses its parent and its reference.
    void RemoveAllHooks();
    // Leaves the parent, drops the hooks and forgets the target; S_OK.
    HRESULT Detach() override;

    IMessageHandler* Parent() const noexcept { return mParent; }
    ULONG HookCount() const noexcept { return mHooks.Count(); }
    IMessageHandler* Hook(ULONG index) const noexcept { return mHooks[index]; }
    // The room of the hook list.
    ULONG HookCapacity() const noexcept { return mHooks.Capacity(); }

protected:
    ~HOXMessageHandler() override;

    // As Detach; safe to call again.
    void LeaveTree() noexcept;
    // The hooks' answer (the base behaviour of HandleMessage); may throw.
    LONG OfferToHooks(IHOXMessage* message);

    IMessageHandler* Self() noexcept { return this; }

private:
    class HookList : public InterfaceArray<IMessageHandler> {
    public:
        HookList() : InterfaceArray<IMessageHandler>(8, 8, true) {}
        LONG IndexOf(const IMessageHandler* hook) const noexcept;
        // Takes the entry out, keeping the others' order, and answers it with its reference.
        IMessageHandler* Take(ULONG index) noexcept;
    };

    HookList mHooks;
    IMessageHandler* mParent = nullptr;
};
