// The owner side of an owner link: a shared record {owned object, strong count, weak count}
// through which a hardware type owns its status panel. The owned object may go first (its
// window was closed): it then detaches itself and the record owns nothing.
#pragma once

#include "hardware/OwnedBase.h"

#include <cstdint>
#include <type_traits>

template <class T> class OwnerBase : public OwnerBaseInterface {
    static_assert(std::is_base_of_v<OwnedBase, T>);

public:
    // Forgets the owned object; deletes nothing.
    void DetachOwned() override { mOwned = nullptr; }

    // Takes `owned`, which must be unowned, and points it back at this record.
    void Own(T* owned) noexcept
    {
        mOwned = owned;
        if (owned != nullptr)
            owned->mOwner = this;
    }

    // Deletes the owned object, if any; its OwnedBase part detaches it first.
    void DeleteOwned() noexcept
    {
        if (T* owned = mOwned) {
            delete owned;
            mOwned = nullptr;
        }
    }

    T* mOwned = nullptr;

protected:
    ~OwnerBase() = default;
};

template <class T> class OwnerLinkHandle {
public:
    class RepWrapper final : public OwnerBase<T> {
    public:
        explicit RepWrapper(T* owned = nullptr) { this->Own(owned); }
        RepWrapper(const RepWrapper&) = delete;
        RepWrapper& operator=(const RepWrapper&) = delete;

        // Deletes the owned object when the last strong reference goes and frees the record
        // when the last weak one goes.
        void Release() noexcept
        {
            if (mStrong-- == 1)
                this->DeleteOwned();
            if (mWeak-- == 1) {
                this->DeleteOwned();
                delete this;
            }
        }

        std::int32_t mStrong = 1;
        std::int32_t mWeak = 1;

    private:
        ~RepWrapper() = default;
    };

    OwnerLinkHandle() : mRep(new RepWrapper) {}
    OwnerLinkHandle(const OwnerLinkHandle&) = delete;
    OwnerLinkHandle& operator=(const OwnerLinkHandle&) = delete;
    ~OwnerLinkHandle() { mRep->Release(); }

    T* Get() const noexcept { return mRep->mOwned; }

    // Drops this handle's share of the record and starts a fresh one that owns `owned`.
    void Reset(T* owned = nullptr)
    {
        RepWrapper* fresh = new RepWrapper;
        mRep->Release();
        mRep = fresh;
        mRep->Own(owned);
    }

    RepWrapper* mRep;
};
