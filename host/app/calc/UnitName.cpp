/*
 * Holds a unit's text, its prefix and, for a channel unit, the scaling, all fixed at construction,
 * behind a reference count that starts at one. The object deletes itself when the last reference
 * is released. QueryInterface answers the same with or without a scaling, which is read through
 * the C++ class and not through IUnitName's text and prefix calls.
 */
#include "host/app/calc/UnitName.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"

namespace Kymorex::Calc {

UnitName* UnitName::Create(std::u16string text, LONG prefix, std::optional<KymoChannelScaling> scaling)
{
    return new UnitName(std::move(text), prefix, scaling);
}

UnitName::UnitName(std::u16string text, LONG prefix, std::optional<KymoChannelScaling> scaling)
    : mText(std::move(text)), mPrefix(prefix), mScaling(scaling)
{
}

HRESULT UnitName::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IUnitName) {
        *object = static_cast<IUnitName*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG UnitName::AddRef()
{
    return ++mReferences;
}

ULONG UnitName::Release()
{
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT UnitName::GetText(IVYRString** text)
{
    if (text == nullptr)
        return E_POINTER;
    // Each call makes a new host string from mText; none is kept here between calls.
    return Hox::Guarded([&] {
        *text = Hox::HostString::Create(mText);
        return S_OK;
    });
}

HRESULT UnitName::GetPrefix(LONG* prefix)
{
    if (prefix == nullptr)
        return E_POINTER;
    *prefix = mPrefix;
    return S_OK;
}

} // namespace Kymorex::Calc
