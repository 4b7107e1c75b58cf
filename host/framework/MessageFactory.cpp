/*
 * Keeps four maps behind one mutex: GUID to class number, message id to name, name to id, and name
 * to registered object. NameMessage fills the two name maps together, and GetMessageName and
 * GetMessageId each read one of them. RegisterMessageClass asks an object for its id and name,
 * pairs them through NameMessage, and only then stores the object with a reference of its own.
 * That reference ends when another object takes the name, in ReleaseMessageClassesIf, or in the
 * destructor.
 */
#include "host/framework/MessageFactory.h"

#include "host/api/IMsgIdMessageClassObject.h"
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
    // The count is read from the local `left`, since the member is gone once the object has
    // deleted itself.
    if (left == 0)
        delete this;
    return left;
}

HRESULT MessageFactory::GetClassNumber(REFGUID messageClass, WORD* number)
{
    if (number == nullptr)
        return E_POINTER;
    try {
        // Lookup and insertion share one lock, so two threads that ask for the same new GUID get
        // the same number.
        std::lock_guard guard(mLock);
        auto known = mClasses.find(messageClass);
        if (known == mClasses.end()) {
            // Number 0 is never given: its ids would include the "no message" id 0.
            const std::size_t next = mClasses.size() + 1;
            // Numbers follow the map's size, which works because no entry is ever erased: the
            // first GUID gets 1, the second 2. The last number given is 0x7FFF; the next new GUID
            // makes `next` 0x8000 and is refused, while known GUIDs still find theirs above.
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

MessageFactory::~MessageFactory()
{
    for (const auto& [name, object] : mClassObjects)
        object->Release();
}

HRESULT MessageFactory::RegisterMessageClass(LONG /*reserved*/, IMsgIdMessageClassObject* object)
{
    if (object == nullptr)
        return E_POINTER;
    LONG id = 0;
    // The object's own code runs before mLock is taken: the mutex is not recursive, so an object
    // that called back into the factory under it would block.
    HRESULT hr = object->GetId(0, &id);
    if (FAILED(hr))
        return hr;
    BSTR name = nullptr;
    hr = object->GetName(0, &name);
    // Copied by the BSTR's stored length, so embedded nulls stay in the name. A null BSTR becomes
    // an empty name, which NameMessage refuses. The copy must come before the free, and the free
    // before the check of `hr`, so that a string returned with a failure is freed too.
    const std::u16string text = name != nullptr ? std::u16string(name, SysStringLen(name)) : std::u16string();
    SysFreeString(name);
    if (FAILED(hr))
        return hr;
    // Takes and drops mLock itself, so it cannot move under the guard below. A name or id already
    // paired differently stops here, before the object is stored.
    hr = NameMessage(static_cast<DWORD>(id), text);
    if (FAILED(hr))
        return hr;
    try {
        std::lock_guard guard(mLock);
        // A new name gets a null slot here, and `kept` refers to the slot itself. The same object
        // again adds no second reference; a different object with the same name and id replaces
        // the old one, whose reference is dropped.
        IMsgIdMessageClassObject*& kept = mClassObjects[text];
        if (kept == object)
            return S_OK;
        object->AddRef();
        if (kept != nullptr)
            kept->Release();
        kept = object;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

IMsgIdMessageClassObject* MessageFactory::FindMessageClass(const std::u16string& name) const
{
    std::lock_guard guard(mLock);
    auto found = mClassObjects.find(name);
    if (found == mClassObjects.end())
        return nullptr;
    // The reference is added under the lock, so that ReleaseMessageClassesIf on another thread
    // cannot drop the map's one between the lookup and this call.
    found->second->AddRef();
    return found->second;
}

std::vector<std::u16string> MessageFactory::MessageClassNames() const
{
    std::lock_guard guard(mLock);
    std::vector<std::u16string> names;
    for (const auto& [name, object] : mClassObjects)
        names.push_back(name);
    return names;
}

void MessageFactory::ReleaseMessageClassesIf(const std::function<bool(IMsgIdMessageClassObject*)>& matches)
{
    std::vector<IMsgIdMessageClassObject*> released;
    {
        std::lock_guard guard(mLock);
        for (auto kept = mClassObjects.begin(); kept != mClassObjects.end();) {
            // `matches` runs with mLock held, so it must not call the factory's locking methods.
            // For a match the map's reference moves to `released`, to be dropped after the lock;
            // erase answers the next entry, so only the other branch steps forward.
            if (matches(kept->second)) {
                released.push_back(kept->second);
                kept = mClassObjects.erase(kept);
            } else {
                ++kept;
            }
        }
    }
    // Outside the lock: a release may run the object's own code.
    for (IMsgIdMessageClassObject* object : released)
        object->Release();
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
        // The text is taken out before the lock, which then covers only the map lookup.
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
        // With id 5 named "A", naming 5 "A" again answers S_OK, while 5 as "B" and 6 as "A" both
        // answer E_INVALIDARG. Checking the id's side is enough for `same`, because each pairing
        // is entered in both maps.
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
