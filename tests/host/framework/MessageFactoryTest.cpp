/*
 * Drives a fresh message factory through its numbering and naming rules. GUIDs receive small
 * stable class numbers, while message ids and names are paired one to one. Registering a message
 * class object feeds the same id and name lookups that NameMessage fills, and releasing the object
 * later leaves that pairing in place. Each test adopts the reference returned by Create, so
 * numbering starts again at 1 for it. The last test uses a fake with a visible reference count to
 * follow when the factory holds an object and when it lets go.
 */
#include "host/framework/MessageFactory.h"
#include "host/api/IMsgIdMessageClassObject.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using Hox::HostString;
using Hox::MessageFactory;

// The GUIDs differ in their first field alone, so distinct values of n give distinct GUIDs and a
// loop can make as many as it needs.
GUID NumberedGuid(DWORD n)
{
    return GUID{n, 0x5A5A, 0x4B4B, {1, 2, 3, 4, 5, 6, 7, 8}};
}

TEST(MessageFactory, GivesEachGuidOneFixedNumberBelow0x8000)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    WORD first = 0, second = 0, again = 0;
    ASSERT_EQ(factory->GetClassNumber(NumberedGuid(1), &first), S_OK);
    ASSERT_EQ(factory->GetClassNumber(NumberedGuid(2), &second), S_OK);
    ASSERT_EQ(factory->GetClassNumber(NumberedGuid(1), &again), S_OK);
    // Asking about the second GUID in between must not disturb the number of the first.
    EXPECT_EQ(again, first);
    EXPECT_NE(first, second);
    EXPECT_NE(first, 0);
    // This GUID already has a number, so the null out pointer is the sole reason for the refusal.
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(1), nullptr), E_POINTER);
}

TEST(MessageFactory, RefusesANewGuidOnceEveryNumberIsTaken)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    std::set<WORD> numbers;
    // The valid numbers are 1 to 0x7FFF, so 0x7FFF different GUIDs use up the whole range and the
    // next new one has to fail.
    for (DWORD n = 0; n < 0x7FFF; ++n) {
        WORD number = 0;
        ASSERT_EQ(factory->GetClassNumber(NumberedGuid(n), &number), S_OK) << n;
        ASSERT_GT(number, 0);
        ASSERT_LT(number, MessageFactory::kClassNumberLimit);
        numbers.insert(number);
    }
    // The set drops duplicates, so a full count proves that no two GUIDs were given the same
    // number.
    EXPECT_EQ(numbers.size(), 0x7FFFu);

    // A recognisable start value shows that the refused call writes nothing to its out parameter.
    WORD untouched = 0xABCD;
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(0x7FFF), &untouched), E_OUTOFMEMORY);
    EXPECT_EQ(untouched, 0xABCD);
    // The numbers given stay.
    WORD known = 0;
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(0), &known), S_OK);
    // GUID 0 was the first one asked about and got 1. Looking it up still works when the range is
    // full, because a known GUID needs no new number.
    EXPECT_EQ(known, 1);
}

TEST(MessageFactory, TranslatesNamedMessagesBothWays)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    ASSERT_EQ(factory->NameMessage(0x80120001, u"OpenRecurraPanel"), S_OK);
    ASSERT_EQ(factory->NameMessage(0x80120001, u"OpenRecurraPanel"), S_OK); // the same again
    // A name or an id named already keeps its first pairing.
    EXPECT_EQ(factory->NameMessage(0x80120002, u"OpenRecurraPanel"), E_INVALIDARG);
    EXPECT_EQ(factory->NameMessage(0x80120001, u"Other"), E_INVALIDARG);
    // The id is unused here, so it is the empty name that is refused.
    EXPECT_EQ(factory->NameMessage(0x80120003, u""), E_INVALIDARG);

    // The name object comes back with a reference that belongs to the caller, so it is adopted
    // rather than referenced once more.
    IVYRString* raw = nullptr;
    ASSERT_EQ(factory->GetMessageName(0, 0x80120001, &raw), S_OK);
    auto name = ComPtr<IVYRString>::Adopt(raw);
    ASSERT_TRUE(name);
    EXPECT_EQ(std::u16string(name->GetText()), u"OpenRecurraPanel");
    // The length counts characters without the terminator: 4 for Open, 7 for Recurra and 5 for
    // Panel make 16.
    EXPECT_EQ(name->Length(), 16);

    DWORD id = 0;
    EXPECT_EQ(factory->GetMessageId(0, name.Get(), &id), S_OK);
    EXPECT_EQ(id, 0x80120001u);
}

TEST(MessageFactory, UnknownIdsAndNamesAreRefusedAndLeaveTheOutValuesAlone)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    factory->NameMessage(0x80120001, u"OpenRecurraPanel");

    // The start value is not null, which shows that a failed name lookup clears the out pointer. A
    // failed id lookup below behaves differently and leaves the 7 in place.
    IVYRString* name = reinterpret_cast<IVYRString*>(1);
    EXPECT_EQ(factory->GetMessageName(0, 0x80120002, &name), E_INVALIDARG);
    EXPECT_EQ(name, nullptr);

    // Names compare exactly.
    for (const char16_t* text : {u"NoSuchMessage", u"openrecurrapanel", u""}) {
        auto unknown = ComPtr<IVYRString>::Adopt(HostString::Create(text));
        DWORD id = 7;
        EXPECT_EQ(factory->GetMessageId(0, unknown.Get(), &id), E_INVALIDARG);
        EXPECT_EQ(id, 7u);
    }
    DWORD id = 7;
    // A missing name object gives E_POINTER, unlike a name object whose text matches nothing,
    // which gives E_INVALIDARG.
    EXPECT_EQ(factory->GetMessageId(0, nullptr, &id), E_POINTER);
    EXPECT_EQ(factory->GetMessageName(0, 0x80120001, nullptr), E_POINTER);
}

// A module's message class object as the factory sees it: an id, a name, a reference count.
class FakeMessageClass final : public IMsgIdMessageClassObject {
public:
    FakeMessageClass(LONG id, const char16_t* name) : id(id), name(name) {}
    LONG id;
    const char16_t* name;
    // Starts at zero because the test itself takes no counted reference, so the value shows
    // exactly what the factory and its callers hold.
    LONG references = 0;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(++references); }
    // Counts without deleting, since the fakes live on the test's stack.
    ULONG STDMETHODCALLTYPE Release() override { return static_cast<ULONG>(--references); }
    HRESULT STDMETHODCALLTYPE GetId(LONG, LONG* out) override
    {
        *out = id;
        return S_OK;
    }
    // A null name is answered with S_OK and a null string, so registration has to check the text
    // as well as the result. The caller frees the string.
    HRESULT STDMETHODCALLTYPE GetName(LONG, BSTR* out) override
    {
        *out = name != nullptr ? SysAllocString(name) : nullptr;
        return S_OK;
    }
    // Registration succeeds although these slots refuse, so it must get by with GetId and GetName.
    HRESULT STDMETHODCALLTYPE GetCategory(LONG, BSTR*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetDescription(LONG, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved7(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateMessage(LONG, DISPPARAMS*, IHOXMessage**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WriteScript(LONG, IHOXMessage*, IScriptWriter*, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE WriteDefaultScript(LONG, IScriptWriter*, LONG) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetHelpText(LONG, IHelpWriter*, LONG) override { return E_NOTIMPL; }
};

TEST(MessageFactory, KeepsRegisteredMessageClassesByNameUntilTheyAreLetGo)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    FakeMessageClass panel(0x00050001, u"OpenRecurraPanel");
    FakeMessageClass dialog(0x00050000, u"OpenRecurraSettingsDialog");
    ASSERT_EQ(factory->RegisterMessageClass(0, &panel), S_OK);
    ASSERT_EQ(factory->RegisterMessageClass(0, &dialog), S_OK);
    EXPECT_EQ(factory->RegisterMessageClass(0, &panel), S_OK); // kept once
    // Registering the same object twice must not add a second reference, or the single release
    // further down would leave one behind.
    EXPECT_EQ(panel.references, 1);

    // Its message is named by it, both ways.
    DWORD id = 0;
    auto name = ComPtr<IVYRString>::Adopt(HostString::Create(u"OpenRecurraPanel"));
    EXPECT_EQ(factory->GetMessageId(0, name.Get(), &id), S_OK);
    EXPECT_EQ(id, 0x00050001u);
    // The dialog has the lower id, 0x00050000, yet it comes second, so the list is not ordered by
    // id.
    EXPECT_EQ(factory->MessageClassNames(),
              (std::vector<std::u16string>{u"OpenRecurraPanel", u"OpenRecurraSettingsDialog"}));
    IMsgIdMessageClassObject* found = factory->FindMessageClass(u"OpenRecurraPanel");
    EXPECT_EQ(found, &panel);
    // The lookup adds a reference for its caller, taking the count from 1 to 2. Without the
    // Release below, the count could not reach 0 when the factory lets go.
    EXPECT_EQ(panel.references, 2);
    found->Release();
    EXPECT_EQ(factory->FindMessageClass(u"OpenRecurraWindow"), nullptr);

    // A name or an id of another message, no name, or no object: refused, nothing kept.
    FakeMessageClass sameName(0x00060001, u"OpenRecurraPanel");
    // Each of these breaks one rule: sameName reuses a taken name under a new id, sameId reuses a
    // taken id under a new name, and unnamed has no text.
    FakeMessageClass sameId(0x00050001, u"Other");
    FakeMessageClass unnamed(0x00060002, nullptr);
    EXPECT_EQ(factory->RegisterMessageClass(0, &sameName), E_INVALIDARG);
    EXPECT_EQ(factory->RegisterMessageClass(0, &sameId), E_INVALIDARG);
    EXPECT_EQ(factory->RegisterMessageClass(0, &unnamed), E_INVALIDARG);
    EXPECT_EQ(factory->RegisterMessageClass(0, nullptr), E_POINTER);
    // A refused registration has to give back any reference it took on the way.
    EXPECT_EQ(sameName.references + sameId.references + unnamed.references, 0);

    // Let go of before their module unloads; the name keeps its id.
    factory->ReleaseMessageClassesIf([&](IMsgIdMessageClassObject* object) { return object == &panel; });
    // The predicate picks the objects to release, so panel drops to 0 while dialog keeps its one
    // reference.
    EXPECT_EQ(panel.references, 0);
    EXPECT_EQ(dialog.references, 1);
    EXPECT_EQ(factory->FindMessageClass(u"OpenRecurraPanel"), nullptr);
    EXPECT_EQ(factory->GetMessageId(0, name.Get(), &id), S_OK);
    // The fakes are declared after the factory and so are destroyed before it. Letting go of the
    // rest here keeps the factory from holding pointers to objects that no longer exist.
    factory->ReleaseMessageClassesIf([](IMsgIdMessageClassObject*) { return true; });
    EXPECT_EQ(dialog.references, 0);
}

} // namespace
