/*
 * Links message handlers into a tree and passes messages down it until a hook handles one. A
 * parent holds a reference to its hooks, while mParent is a bare pointer, so the link must be
 * undone from both sides before either object goes. AddHook and RemoveHook do this by calling
 * SetParent on the hook, which also picks the hook's new target; Detach and the destructor go
 * through LeaveTree.
 */
#include "hostclient/HOXMessageHandler.h"

#include "host/api/IHOXMessage.h"

#include <new>
#include <vector>

LONG HOXMessageHandler::HookList::IndexOf(const IMessageHandler* hook) const noexcept
{
    for (ULONG i = 0; i < mCount; ++i) {
        if (mItems[i] == hook)
            return static_cast<LONG>(i);
    }
    return -1;
}

// Does not release: the list's reference passes to the caller. With A, B, C, Take(1) moves C to
// slot 1, leaves a count of 2 and answers B. The index must be below the count.
IMessageHandler* HOXMessageHandler::HookList::Take(ULONG index) noexcept
{
    auto* hook = static_cast<IMessageHandler*>(mItems[index]);
    for (ULONG i = index + 1; i < mCount; ++i)
        mItems[i - 1] = mItems[i];
    --mCount;
    return hook;
}

HOXMessageHandler::HOXMessageHandler()
{
    // A new handler is the root of its own tree, so GetRoot answers the handler itself until it
    // gets a parent.
    mTarget = Self();
}

HOXMessageHandler::~HOXMessageHandler()
{
    LeaveTree();
}

LONG HOXMessageHandler::OfferToHooks(IHOXMessage* message)
{
    if (mHooks.Count() == 0)
        return 0;
    // A hook may unhook itself or others while it handles the message: walk a copy, each
    // entry kept alive until it has answered.
    std::vector<IMessageHandler*> hooks;
    // With the room reserved first, push_back need not allocate after an AddRef, where a failure
    // would leak the reference.
    hooks.reserve(mHooks.Count());
    for (ULONG i = 0; i < mHooks.Count(); ++i) {
        if (IMessageHandler* hook = mHooks[i]) {
            hook->AddRef();
            hooks.push_back(hook);
        }
    }
    LONG handled = 0;
    std::size_t next = 0;
    // Stops at the first non-zero answer: if the second of three hooks answers 5, handled becomes
    // 1 and the third is not asked.
    for (; next < hooks.size() && handled == 0; ++next) {
        handled = hooks[next]->HandleMessage(message) != 0 ? 1 : 0;
        hooks[next]->Release();
    }
    // The hooks that were not asked still hold the copy's reference.
    for (; next < hooks.size(); ++next)
        hooks[next]->Release();
    return handled;
}

LONG STDMETHODCALLTYPE HOXMessageHandler::HandleMessage(IHOXMessage* message)
{
    try {
        return OfferToHooks(message);
    } catch (...) {
        return 0;
    }
}

HRESULT STDMETHODCALLTYPE HOXMessageHandler::AddHook(IMessageHandler* hook)
{
    if (hook == nullptr)
        return E_POINTER;
    if (hook == Self())
        return E_INVALIDARG;
    try {
        mHooks.Add(hook);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    } catch (...) {
        return E_FAIL;
    }
    // Comes after Add, so a failed Add leaves the hook with the parent it had.
    hook->SetParent(Self());
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXMessageHandler::RemoveHook(IMessageHandler* hook)
{
    if (hook == nullptr)
        return S_FALSE;
    LONG index = mHooks.IndexOf(hook);
    if (index < 0)
        return E_FAIL;
    IMessageHandler* taken = mHooks.Take(static_cast<ULONG>(index));
    // The parent goes before the reference, since Release may destroy the hook.
    taken->SetParent(nullptr);
    taken->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXMessageHandler::SetParent(IMessageHandler* parent)
{
    mParent = parent;
    if (parent == nullptr) {
        SetTarget(Self(), false);
        return S_OK;
    }
    IMessageHandler* root = nullptr;
    if (FAILED(parent->GetRoot(&root)) || root == nullptr) {
        // A parent that has left its own tree is the root of what is left.
        SetTarget(parent, false);
        return S_OK;
    }
    // For a hook put under P, whose root is R, the target is R and is held; directly under R the
    // root is the parent itself and is not held.
    SetTarget(root, root != parent);
    root->Release();
    return S_OK;
}

HRESULT STDMETHODCALLTYPE HOXMessageHandler::GetRoot(IMessageHandler** root)
{
    if (root == nullptr)
        return S_OK;
    *root = mTarget;
    if (mTarget != nullptr)
        mTarget->AddRef();
    return S_OK;
}

BOOL STDMETHODCALLTYPE HOXMessageHandler::ShouldHandle(IHOXMessage* message)
{
    try {
        // When the check itself fails, the message is let through rather than lost.
        return SentHereNotForSender(message) ? FALSE : TRUE;
    } catch (...) {
        return TRUE;
    }
}

void HOXMessageHandler::RemoveAllHooks()
{
    // The count is read afresh each round, because SetParent or Release may run code that changes
    // the list. Taking the last entry moves no others.
    while (mHooks.Count() != 0) {
        IMessageHandler* hook = mHooks.Take(mHooks.Count() - 1);
        if (hook != nullptr) {
            hook->SetParent(nullptr);
            hook->Release();
        }
    }
}

HRESULT HOXMessageHandler::Detach()
{
    // The parent's reference may be the last one: keep this object alive until it has left.
    IMessageHandler* keepAlive = mParent != nullptr ? Self() : nullptr;
    if (keepAlive != nullptr)
        keepAlive->AddRef();
    LeaveTree();
    if (keepAlive != nullptr)
        keepAlive->Release();
    return S_OK;
}

void HOXMessageHandler::LeaveTree() noexcept
{
    try {
        // mParent is cleared before the call, so a nested LeaveTree does not ask the parent a
        // second time.
        if (IMessageHandler* parent = mParent) {
            mParent = nullptr;
            // The parent's RemoveHook calls SetParent(null) here and drops its reference.
            if (parent->RemoveHook(Self()) == E_FAIL)
                SetTarget(Self(), false);
        }
        RemoveAllHooks();
    } catch (...) {
        // Leaving goes on: nothing below may keep this handler in a tree.
    }
    mParent = nullptr;
    // Unlike SetParent(null), this leaves no target at all: GetRoot then answers S_OK with a null
    // root, the case for which SetParent falls back to the parent.
    SetTarget(nullptr, false);
}
