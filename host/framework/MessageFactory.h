// The framework's message factory: a fixed 16-bit class number for each message-class GUID,
// handed out in the order the GUIDs are first asked for, the names of the messages that the
// host has named, and the message class objects that modules register for automation.
#pragma once

#include "host/api/IMessageFactory.h"

#include <atomic>
#include <cstring>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace Hox {

class MessageFactory final : public IMessageFactory {
public:
    // Class numbers stay below this, so that a class's message ids never reach the host's fixed
    // ids (0x80000000 and up).
    static constexpr WORD kClassNumberLimit = 0x8000;

    // A new factory with one reference, the creator's.
    static MessageFactory* Create();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;

    // The GUID's number, given on first asking; E_OUTOFMEMORY once every number is taken.
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID messageClass, WORD* number) override;
    // An object registered again is kept once; E_POINTER for none, the object's own failure when
    // it cannot tell its id or name, E_INVALIDARG for an empty name.
    HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG reserved, IMsgIdMessageClassObject* object) override;
    HRESULT STDMETHODCALLTYPE Reserved5() override;
    // E_INVALIDARG and a null name for an id that has none.
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG reserved, DWORD id, IVYRString** name) override;
    // E_INVALIDARG for a name that has no id; the id is then left as it was.
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG reserved, IVYRString* name, DWORD* id) override;

    // Names a message id; names compare exactly. A name or an id that is named already keeps
    // its first pairing and answers E_INVALIDARG, unless the pairing is the same.
    HRESULT NameMessage(DWORD id, const std::u16string& name);

    // The registered object of the message of that name, with a reference for the caller, or
    // null.
    IMsgIdMessageClassObject* FindMessageClass(const std::u16string& name) const;
    // The names of the registered messages, sorted.
    std::vector<std::u16string> MessageClassNames() const;
    // Lets go of the registered objects that `matches`; the names keep their ids. The host calls
    // it before it unloads the module whose code the objects run.
    void ReleaseMessageClassesIf(const std::function<bool(IMsgIdMessageClassObject*)>& matches);

private:
    MessageFactory() = default;
    ~MessageFactory();

    std::atomic<ULONG> mReferences{1};
    mutable std::mutex mLock;
    struct GuidLess {
        bool operator()(const GUID& a, const GUID& b) const { return std::memcmp(&a, &b, sizeof(GUID)) < 0; }
    };
    std::map<GUID, WORD, GuidLess> mClasses;
    std::map<DWORD, std::u16string> mNamesById;
    std::map<std::u16string, DWORD> mIdsByName;
    std::map<std::u16string, IMsgIdMessageClassObject*> mClassObjects; // each with a reference
};

} // namespace Hox
