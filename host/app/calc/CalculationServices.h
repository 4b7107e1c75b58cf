// The calculation engine as the host offers it in the framework's class registry, each under
// its class number (from the message factory) shifted left 16: the data-document factory, the
// object factory and the composite-calculation enumerator class. The host offers them while it
// lives and takes them back when it goes.
#pragma once

#include "host/app/calc/EnumFault.h"
#include "platform/com/Guid.h"
#include "platform/win32/WinTypes.h"

#include <memory>

namespace Hox {
class HOXClassRegistry;
class MessageFactory;
} // namespace Hox

namespace Kymorex {

class DocumentManager;

namespace Calc {

class CalculationServices {
public:
    CalculationServices(DocumentManager& documents, Hox::HOXClassRegistry& registry, Hox::MessageFactory& messages);
    ~CalculationServices();
    CalculationServices(const CalculationServices&) = delete;
    CalculationServices& operator=(const CalculationServices&) = delete;

    // The type id of the composite-calculation enumerators; 0 when the message factory gave no
    // number (and nothing was offered under it).
    DWORD CompositeCalcEnumTypeId() const { return mEnumTypeId; }
    // Breaks the event enumerators made from now on (EnumFault::None mends them).
    void SetFault(EnumFault fault);

private:
    // The services offered and the enumerator class.
    struct Parts;

    Hox::HOXClassRegistry& mRegistry;
    std::unique_ptr<Parts> mParts;
    DWORD mEnumTypeId = 0;
};

} // namespace Calc

} // namespace Kymorex
