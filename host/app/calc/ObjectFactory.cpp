/*
 * Checks the arguments of the two creation calls and hands out UnitName objects, with a scaling
 * for a channel unit and without one for a plain name. Both calls keep one order: refuse a missing
 * out pointer, set it to null, check the rest, then create, so a refused call leaves null behind.
 * The factory counts its own references and deletes itself when the last one is released.
 */
#include "host/app/calc/ObjectFactory.h"

#include "host/app/calc/UnitName.h"
#include "host/framework/Guarded.h"

#include <cmath>
#include <string>

namespace Kymorex::Calc {

namespace {

// False for no text, an empty one or one above the limit.
bool UnitText(const OLECHAR* unit, std::u16string& text)
{
    if (unit == nullptr)
        return false;
    text.clear();
    for (; *unit != 0; ++unit) {
        // Checked before the append: the 64th character still goes in, and a 65th ends the copy
        // without reading the rest of the text.
        if (text.size() >= ObjectFactory::kUnitTextLimit)
            return false;
        text.push_back(*unit);
    }
    return !text.empty();
}

} // namespace

ObjectFactory* ObjectFactory::Create()
{
    return new ObjectFactory;
}

HRESULT ObjectFactory::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IHOXObjectFactory) {
        *object = static_cast<IHOXObjectFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG ObjectFactory::AddRef()
{
    return ++mReferences;
}

ULONG ObjectFactory::Release()
{
    // Kept in a local, since the member is gone once the object has deleted itself.
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT ObjectFactory::CreateScaledUnit(LONG /*reserved1*/, const KymoChannelScaling* scaling, const OLECHAR* unit,
                                        LONG /*reserved2*/, LONG /*reserved3*/, IUnknown** object)
{
    if (object == nullptr)
        return E_POINTER;
    *object = nullptr;
    if (scaling == nullptr || unit == nullptr)
        return E_POINTER;
    std::u16string text;
    // Unbounded ranges are infinite bounds; a NaN anywhere or bounds the wrong way round are not.
    if (!UnitText(unit, text) || !std::isfinite(scaling->scale) || !std::isfinite(scaling->offset) ||
        std::isnan(scaling->upperBound) || std::isnan(scaling->lowerBound) || scaling->lowerBound > scaling->upperBound)
        return E_INVALIDARG;
    // The unit keeps its own copy of *scaling, so the caller's structure need not outlive the
    // call.
    return Hox::Guarded([&] {
        *object = static_cast<IUnitName*>(UnitName::Create(std::move(text), kUnitPrefixNone, *scaling));
        return S_OK;
    });
}

HRESULT ObjectFactory::CreateUnitName(LONG prefix, const OLECHAR* unit, LONG /*reserved*/, IUnitName** name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    std::u16string text;
    if (prefix != kUnitPrefixNone || !UnitText(unit, text))
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        *name = UnitName::Create(std::move(text), prefix);
        return S_OK;
    });
}

} // namespace Kymorex::Calc
