// IUnknown for an object whose lifetime its owner controls (on the stack or a member): the
// counting calls answer 1 and never delete.
#pragma once

#include "base/SimpleUnknownImp1.h"

template <class Interface> class NoDeleteUnknownImp1 : public SimpleUnknownImp1<Interface, 1> {
public:
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }

protected:
    NoDeleteUnknownImp1() = default;
};
