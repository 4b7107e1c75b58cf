// Ties an interface type to its identifier, for the templates that answer QueryInterface.
// Specialise it beside the code that implements the interface:
//     template <> struct InterfaceId<IUnitTest> {
//         static constexpr const IID& value = IID_IUnitTest;
//     };
#pragma once

#include "platform/com/Unknown.h"

template <class Interface> struct InterfaceId;

template <> struct InterfaceId<IUnknown> {
    static constexpr const IID& value = IID_IUnknown;
};
