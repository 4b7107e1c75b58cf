// The typed non-owning array of interface pointers.
#pragma once

#include "base/CIArray.h"

template <class Interface>
class WeakInterfaceArray : public CIArray<Interface, CIArray_NeverCallDeleteAtRuntime<Interface>> {
public:
    using CIArray<Interface, CIArray_NeverCallDeleteAtRuntime<Interface>>::CIArray;
};
