// Typed owning arrays of interface pointers: each non-null entry holds one reference.
#pragma once

#include "base/IUnknownArray.h"

#include <type_traits>

template <class Interface> class InterfaceArrayBase : public IUnknownArray {
    static_assert(std::is_base_of_v<IUnknown, Interface>);

public:
    using IUnknownArray::IUnknownArray;

    // Hides the untyped Add, so that calls through this class store Interface pointers only.
    void Add(Interface* item) { IUnknownArray::Add(item); }
    Interface* operator[](ULONG index) const noexcept
    {
        // The downcast is unchecked: it relies on the entry having been stored as an Interface, or
        // as null, which stays null.
        return static_cast<Interface*>(IUnknownArray::operator[](index));
    }
};

template <class Interface> class InterfaceArray : public InterfaceArrayBase<Interface> {
public:
    using InterfaceArrayBase<Interface>::InterfaceArrayBase;
};
