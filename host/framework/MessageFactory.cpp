#include "host/framework/MessageFactory.h"

#include "host/framework/HostString.h"

#include <new>

namespace Hox {

MessageFactory* MessageFactory::Create()
{
    return new MessageFactory;
}

HRESULT MessageFactory::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    if (iid == IID_IUnknown || iid == IID_IMessageFactory) {
        *object = static_cast<IMessageFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

ULONG MessageFactory::AddRef()
{
    return ++mReferences;
}

ULONG MessageFactory::Release()
{
    ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

HRESULT MessageFactory::GetClassNumber(REFGUID messageClass, WORD* number)
{
    if (number == nullptr)
        return E_POINTER;
    try {
        std::lock_guard guard(mLock);
        auto known = mClasses.find(messageClass);
        if (known == mClasses.end()) {
            // Number 0 is never given: its ids would include the "no message" id 0.
            const std::size_t next = mClasses.size() + 1;
            if (next >= kClassNumberLimit)
                return E_OUTOFMEMORY;
            known = mClasses.emplace(messageClass, static_cast<WORD>(next)).first;
        }
        *number = known->second;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT MessageFactory::Reserved4()
{
    return E_NOTIMPL;
}

HRESULT MessageFactory::Reserved5()
{
    return E_NOTIMPL;
}

HRESULT MessageFactory::GetMessageName(LONG /*reserved*/, DWORD id, IVYRString** name)
{
    if (name == nullptr)
        return E_POINTER;
    *name = nullptr;
    try {
        std::lock_guard guard(mLock);
        auto found = mNamesById.find(id);
        if (found == mNamesById.end())
            return E_INVALIDARG;
        *name = HostString::Create(found->second);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT MessageFactory::GetMessageId(LONG /*reserved*/, IVYRString* name, DWORD* id)
{
    if (name == nullptr || id == nullptr)
        return E_POINTER;
    try {
        std::u16string text;
        if (!HostString::TextOf(name, text))
            return E_INVALIDARG;
        std::lock_guard guard(mLock);
        auto found = mIdsByName.find(text);
        if (found == mIdsByName.end())
            return E_INVALIDARG;
        *id = found->second;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT MessageFactory::NameMessage(DWORD id, const std::u16string& name)
{
    if (name.empty())
        return E_INVALIDARG;
    try {
        std::lock_guard guard(mLock);
        auto byId = mNamesById.find(id);
        auto byName = mIdsByName.find(name);
        if (byId != mNamesById.end() || byName != mIdsByName.end()) {
            bool same = byId != mNamesById.end() && byId->second == name;
            return same ? S_OK : E_INVALIDARG;
        }
        mNamesById.emplace(id, name);
        mIdsByName.emplace(name, id);
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace Hox
