/*
 * A reference-counted factory whose calculations get their expression and sources only after they
 * are made. The fault is read at each creation, so calculations already made keep the one they
 * got.
 */
#include "host/app/calc/CompositeCalcEnumClass.h"

#include "host/app/calc/CompositeCalcEnum.h"
#include "host/framework/Guarded.h"

namespace Kymorex::Calc {

CompositeCalcEnumClass* CompositeCalcEnumClass::Create()
{
    return new CompositeCalcEnumClass;
}

HRESULT CompositeCalcEnumClass::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IEnumClass) {
        *object = static_cast<IEnumClass*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG CompositeCalcEnumClass::AddRef()
{
    return ++mReferences;
}

ULONG CompositeCalcEnumClass::Release()
{
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

// The document is only checked for null and not handed to the calculation. The output is cleared
// first, so the caller finds null there on that failure.
HRESULT CompositeCalcEnumClass::CreateEnum(IKymoCalcDocument* document, IKymoCalcEnum** calculation)
{
    if (calculation == nullptr)
        return E_POINTER;
    *calculation = nullptr;
    if (document == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        *calculation = CompositeCalcEnum::Create(Fault());
        return S_OK;
    });
}

} // namespace Kymorex::Calc
