/*
 * Hands out a fixed snapshot of values one pair at a time, to a caller that holds the key by
 * reference count. NextValue moves a single cursor forward and nothing resets it, so reading again
 * takes a newly opened key.
 */
#include "host/app/PreferenceKey.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"

namespace Kymorex {

PreferenceKey* PreferenceKey::Create(Values values)
{
    return new PreferenceKey(std::move(values));
}

HRESULT PreferenceKey::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoPreferenceKey) {
        *object = static_cast<IKymoPreferenceKey*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG PreferenceKey::AddRef()
{
    return ++mReferences;
}

ULONG PreferenceKey::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT PreferenceKey::NextValue(IVYRString** name, IVYRString** value)
{
    if (name == nullptr || value == nullptr)
        return E_POINTER;
    *name = nullptr;
    *value = nullptr;
    if (mNext >= mValues.size())
        return S_FALSE;
    // The cursor and `name` are set only after both strings exist. When the second cannot be made,
    // the first is released and both outputs stay null, so the next call offers the same pair
    // again.
    return Hox::Guarded([&] {
        Hox::HostString* nameText = Hox::HostString::Create(mValues[mNext].first);
        try {
            *value = Hox::HostString::Create(mValues[mNext].second);
        } catch (...) {
            nameText->Release();
            throw;
        }
        *name = nameText;
        ++mNext;
        return S_OK;
    });
}

} // namespace Kymorex
