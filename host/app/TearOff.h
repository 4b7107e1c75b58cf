// An interface that a host object answers through a member object of its own: it shares the
// owner's reference count and identity, and leaves every other interface to the owner.
#pragma once

#include "platform/com/Unknown.h"

namespace Kymorex {

template <class Owner> class TearOff {
protected:
    explicit TearOff(Owner& owner) : mOwner(owner) {}
    ~TearOff() = default;

    ULONG OwnerAddRef() { return mOwner.AddRef(); }
    ULONG OwnerRelease() { return mOwner.Release(); }
    HRESULT OwnerQueryInterface(REFIID iid, void** object) { return mOwner.QueryInterface(iid, object); }

    Owner& mOwner;
};

} // namespace Kymorex
