// Out-parameter adapters of VYR::String: temporaries around one interface call that hand the
// callee somewhere to put a BSTR or a string representation, and give the result to the string.
//
//   VYR::String name;
//   key->NextValue(VYR::RepOut(name), VYR::RepOut(text));
#pragma once

#include "base/String.h"

namespace VYR {

// The string gives up its text for the call; the BSTR that comes back is copied in and freed.
class BSTROut {
public:
    explicit BSTROut(String& target) noexcept;
    BSTROut(const BSTROut&) = delete;
    BSTROut& operator=(const BSTROut&) = delete;
    ~BSTROut();
    operator BSTR*() noexcept { return &mTarget.mText; }

private:
    String& mTarget;
};

// The representation that comes back, with the callee's reference, is attached to the string
// (adopted when it has this layout, copied otherwise).
class RepOut {
public:
    explicit RepOut(String& target) noexcept : mTarget(target) {}
    RepOut(const RepOut&) = delete;
    RepOut& operator=(const RepOut&) = delete;
    ~RepOut() { mTarget.Attach(mRep); }
    operator IVYRString**() noexcept { return &mRep; }

private:
    String& mTarget;
    IVYRString* mRep = nullptr;
};

} // namespace VYR
