/*
 * Keeps boolean settings in a map ordered by PathLess, so that lookup and storing both ignore
 * case. Modules read through ReadBoolean and the host writes through SetBoolean, with mLock
 * guarding the map between them.
 */
#include "host/app/KymoSettings.h"

#include "host/framework/Guarded.h"
#include "host/framework/HostString.h"
#include "platform/win32/WideChar.h"

namespace Kymorex {

bool KymoSettings::PathLess::operator()(const std::u16string& a, const std::u16string& b) const
{
    // The map treats two paths as one key when neither sorts before the other, so paths that
    // differ just in case share an entry.
    return wcsicmp16(a.c_str(), b.c_str()) < 0;
}

KymoSettings* KymoSettings::Create()
{
    return new KymoSettings;
}

KymoSettings::KymoSettings()
{
    mBooleans.emplace(kApplicationVisiblePath, true);
}

HRESULT KymoSettings::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IKymoSettings) {
        *object = static_cast<IKymoSettings*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG KymoSettings::AddRef()
{
    return ++mReferences;
}

ULONG KymoSettings::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT KymoSettings::ReadBoolean(IVYRString* path, BOOL* value)
{
    if (path == nullptr || value == nullptr)
        return E_POINTER;
    return Hox::Guarded([&] {
        std::u16string text;
        if (!Hox::HostString::TextOf(path, text))
            return E_INVALIDARG;
        std::lock_guard guard(mLock);
        auto known = mBooleans.find(text);
        // An unknown path is not a failure: S_FALSE passes a SUCCEEDED test and leaves *value
        // untouched, so the caller should set its default beforehand.
        if (known == mBooleans.end())
            return S_FALSE;
        *value = known->second ? TRUE : FALSE;
        return S_OK;
    });
}

void KymoSettings::SetBoolean(const std::u16string& path, bool value)
{
    std::lock_guard guard(mLock);
    // Adds the path or overwrites its value; an existing entry keeps the spelling it was first
    // stored with.
    mBooleans[path] = value;
}

} // namespace Kymorex
