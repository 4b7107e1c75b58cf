/*
 * Creates three class objects, registers them and records the id and pointer used for each, so
 * that the destructor withdraws the same pairs. The enumerator class is also kept by its concrete
 * type, since SetFault must reach it after registration. The registry is used again in the
 * destructor and must outlive this object.
 */
#include "host/app/calc/CalculationServices.h"

#include "host/api/HostIds.h"
#include "host/app/DataDocumentFactory.h"
#include "host/app/calc/CompositeCalcEnumClass.h"
#include "host/app/calc/ObjectFactory.h"
#include "host/framework/HOXClassRegistry.h"
#include "host/framework/MessageFactory.h"
#include "platform/com/ComPtr.h"

#include <vector>

namespace Kymorex::Calc {

namespace {

struct Offered {
    DWORD id;
    ComPtr<IUnknown> service;
};

} // namespace

struct CalculationServices::Parts {
    ComPtr<CompositeCalcEnumClass> enumClass = ComPtr<CompositeCalcEnumClass>::Adopt(CompositeCalcEnumClass::Create());
    std::vector<Offered> offered;
};

CalculationServices::CalculationServices(DocumentManager& documents, Hox::HOXClassRegistry& registry,
                                         Hox::MessageFactory& messages)
    : mRegistry(registry), mParts(std::make_unique<Parts>())
{
    // Under the class number of each class's GUID, shifted left 16.
    auto offer = [&](const GUID& classGuid, ComPtr<IUnknown> service) -> DWORD {
        WORD number = 0;
        // Without a number nothing is registered or recorded, and the by-value service drops its
        // reference on return.
        if (FAILED(messages.GetClassNumber(classGuid, &number)))
            return 0;
        // Widened before the shift: 0x8001 becomes 0x80010000, which would not fit a signed int.
        const DWORD classId = DWORD{number} << 16;
        // Registered before the move below, which empties `service`.
        mRegistry.AddService(classId, service.Get());
        mParts->offered.push_back({classId, std::move(service)});
        return classId;
    };
    offer(GUID_HostDataDocumentClass, ComPtr<IUnknown>::Adopt(static_cast<IKymoDataDocumentFactory*>(
                                          DataDocumentFactory::Create(documents))));
    offer(GUID_HostObjectFactoryClass,
          ComPtr<IUnknown>::Adopt(static_cast<IHOXObjectFactory*>(ObjectFactory::Create())));
    // Share takes a second reference, because enumClass already owns the one from Create.
    mEnumTypeId = offer(GUID_CompositeCalcEnumType,
                        ComPtr<IUnknown>::Share(static_cast<IEnumClass*>(mParts->enumClass.Get())));
}

CalculationServices::~CalculationServices()
{
    for (const Offered& offered : mParts->offered)
        mRegistry.RemoveService(offered.id, offered.service.Get());
}

void CalculationServices::SetFault(EnumFault fault)
{
    mParts->enumClass->SetFault(fault);
}

} // namespace Kymorex::Calc
