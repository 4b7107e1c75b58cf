/*
 * Keeps a list of command handlers, each tied to a message class GUID and an argument, and looks
 * them up by that GUID. RegisterTarget stores an entry under a fresh number and makes a holder
 * with the same number; Unregister takes that number to end the entry. The newest entry for a GUID
 * hides the older ones, which show again once it is gone. One mutex guards both the list and the
 * counter.
 */
#include "host/framework/CommandTargetService.h"

#include "host/framework/CommandTargetHolder.h"
#include "host/framework/Guarded.h"

#include <algorithm>

namespace Hox {

CommandTargetService* CommandTargetService::Create()
{
    return new CommandTargetService;
}

HRESULT CommandTargetService::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXCommandTargetService) {
        *object = static_cast<IHOXCommandTargetService*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CommandTargetService::AddRef()
{
    return ++mReferences;
}

ULONG CommandTargetService::Release()
{
    // The count is kept in a local, because no member may be read after `delete this`.
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT CommandTargetService::Reserved3()
{
    return E_NOTIMPL;
}

HRESULT CommandTargetService::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT CommandTargetService::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT CommandTargetService::Reserved6()
{
    return E_NOTIMPL;
}

HRESULT CommandTargetService::RegisterTarget(REFGUID messageClass, IHOXCommandHandler* handler, LONG_PTR argument,
                                             IUnknown** holder)
{
    if (holder == nullptr)
        return E_POINTER;
    *holder = nullptr;
    if (handler == nullptr)
        return E_POINTER;
    return Guarded([&] {
        std::lock_guard<std::mutex> lock(mLock);
        // With room made first, the push_back below cannot throw once the holder exists. The lock
        // spans both steps, so their numbers agree: with mLastRegistration at 4, holder and entry
        // both get 5.
        mTargets.reserve(mTargets.size() + 1);
        // Made before the registration counts, so that a failure leaves nothing behind.
        CommandTargetHolder* made = CommandTargetHolder::Create(*this, mLastRegistration + 1);
        mTargets.push_back({++mLastRegistration, messageClass, handler, argument});
        *holder = made;
        return S_OK;
    });
}

// The argument is written only on a match, so a caller that gets null finds its variable
// unchanged. The handler comes back without a reference.
IHOXCommandHandler* CommandTargetService::TargetFor(REFGUID messageClass, LONG_PTR* argument) const
{
    std::lock_guard<std::mutex> lock(mLock);
    for (auto target = mTargets.rbegin(); target != mTargets.rend(); ++target) {
        if (target->messageClass == messageClass) {
            if (argument != nullptr)
                *argument = target->argument;
            return target->handler;
        }
    }
    return nullptr;
}

bool CommandTargetService::IsTarget(const IHOXCommandHandler* handler) const
{
    std::lock_guard<std::mutex> lock(mLock);
    return std::any_of(mTargets.begin(), mTargets.end(),
                       [handler](const Target& target) { return target.handler == handler; });
}

void CommandTargetService::Unregister(std::uint64_t registration)
{
    std::lock_guard<std::mutex> lock(mLock);
    // Numbers are not reused, so a holder whose entry RemoveTargetsIf already took finds nothing
    // here and ends no other registration.
    std::erase_if(mTargets, [registration](const Target& target) { return target.registration == registration; });
}

// The predicate runs with mLock held and must not call back into this service: a std::mutex cannot
// be locked twice by one thread.
std::size_t CommandTargetService::RemoveTargetsIf(const std::function<bool(IHOXCommandHandler*)>& matches)
{
    std::lock_guard<std::mutex> lock(mLock);
    return std::erase_if(mTargets, [&matches](const Target& target) { return matches(target.handler); });
}

} // namespace Hox
