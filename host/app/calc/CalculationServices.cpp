#include "host/app/calc/CalculationServices.h"

#include "host/api/HostIds.h"
#include "host/app/DataDocumentFactory.h"
#include "host/app/calc/CompositeCalcEnumClass.h"
#include "host/app/calc/ObjectFactory.h"
#include "host/framework/HOXClassRegistry.h"
#include "host/framework/MessageFactory.h"

namespace Kymorex::Calc {

CalculationServices::CalculationServices(DocumentManager& documents, Hox::HOXClassRegistry& registry,
                                         Hox::MessageFactory& messages)
    : mRegistry(registry), mEnumClass(CompositeCalcEnumClass::Create())
{
    Offer(messages, GUID_HostDataDocumentClass, static_cast<IKymoDataDocumentFactory*>(DataDocumentFactory::Create(documents)));
    Offer(messages, GUID_HostObjectFactoryClass, static_cast<IHOXObjectFactory*>(ObjectFactory::Create()));
    mEnumClass->AddRef();
    Offer(messages, GUID_CompositeCalcEnumType, static_cast<IEnumClass*>(mEnumClass), &mEnumTypeId);
}

CalculationServices::~CalculationServices()
{
    for (const Offered& offered : mOffered) {
        mRegistry.RemoveService(offered.id, offered.service);
        offered.service->Release();
    }
    mEnumClass->Release();
}

void CalculationServices::Offer(Hox::MessageFactory& messages, const GUID& classGuid, IUnknown* service, DWORD* id)
{
    WORD number = 0;
    if (SUCCEEDED(messages.GetClassNumber(classGuid, &number))) {
        const DWORD classId = DWORD{number} << 16;
        mRegistry.AddService(classId, service);
        mOffered.push_back({classId, service});
        if (id != nullptr)
            *id = classId;
        return;
    }
    service->Release();
}

void CalculationServices::SetFault(EnumFault fault)
{
    mEnumClass->SetFault(fault);
}

} // namespace Kymorex::Calc
