#include "host/framework/MessageFactory.h"
#include "host/framework/HostString.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

using Hox::HostString;
using Hox::MessageFactory;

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
    EXPECT_EQ(again, first);
    EXPECT_NE(first, second);
    EXPECT_NE(first, 0);
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(1), nullptr), E_POINTER);
}

TEST(MessageFactory, RefusesANewGuidOnceEveryNumberIsTaken)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    std::set<WORD> numbers;
    for (DWORD n = 0; n < 0x7FFF; ++n) {
        WORD number = 0;
        ASSERT_EQ(factory->GetClassNumber(NumberedGuid(n), &number), S_OK) << n;
        ASSERT_GT(number, 0);
        ASSERT_LT(number, MessageFactory::kClassNumberLimit);
        numbers.insert(number);
    }
    EXPECT_EQ(numbers.size(), 0x7FFFu);

    WORD untouched = 0xABCD;
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(0x7FFF), &untouched), E_OUTOFMEMORY);
    EXPECT_EQ(untouched, 0xABCD);
    // The numbers given stay.
    WORD known = 0;
    EXPECT_EQ(factory->GetClassNumber(NumberedGuid(0), &known), S_OK);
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
    EXPECT_EQ(factory->NameMessage(0x80120003, u""), E_INVALIDARG);

    IVYRString* raw = nullptr;
    ASSERT_EQ(factory->GetMessageName(0, 0x80120001, &raw), S_OK);
    auto name = ComPtr<IVYRString>::Adopt(raw);
    ASSERT_TRUE(name);
    EXPECT_EQ(std::u16string(name->GetText()), u"OpenRecurraPanel");
    EXPECT_EQ(name->Length(), 16);

    DWORD id = 0;
    EXPECT_EQ(factory->GetMessageId(0, name.Get(), &id), S_OK);
    EXPECT_EQ(id, 0x80120001u);
}

TEST(MessageFactory, UnknownIdsAndNamesAreRefusedAndLeaveTheOutValuesAlone)
{
    auto factory = ComPtr<MessageFactory>::Adopt(MessageFactory::Create());
    factory->NameMessage(0x80120001, u"OpenRecurraPanel");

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
    EXPECT_EQ(factory->GetMessageId(0, nullptr, &id), E_POINTER);
    EXPECT_EQ(factory->GetMessageName(0, 0x80120001, nullptr), E_POINTER);
}

} // namespace
