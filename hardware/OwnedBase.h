// The owned side of an owner link: an object that tells its owner record when it goes, so
// that the record never deletes it a second time.
#pragma once

// Told once, when the owned object is destroyed.
class OwnerBaseInterface {
public:
    virtual void DetachOwned() = 0;

protected:
    ~OwnerBaseInterface() = default;
};

class OwnedBase {
public:
    OwnedBase() = default;
    OwnedBase(const OwnedBase&) = delete;
    OwnedBase& operator=(const OwnedBase&) = delete;
    virtual ~OwnedBase()
    {
        if (mOwner != nullptr) {
            OwnerBaseInterface* owner = mOwner;
            mOwner = nullptr;
            owner->DetachOwned();
        }
    }

    // The owner record, null when unowned.
    OwnerBaseInterface* mOwner = nullptr;
};
