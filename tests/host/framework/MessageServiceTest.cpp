/*
 * Checks how the message service builds messages and what those messages remember. CreateMessage
 * copies the payload, checks its size against its pointer and takes the object's identity from an
 * optional base message. Tests obtain the service from the framework, adopt the message it returns
 * and read it back through the interface. Where the interface has no getter, they go through
 * HOXMessage::FromInterface to the implementation.
 */
#include "host/framework/MessageService.h"
#include "FrameworkTestSupport.h"
#include "host/api/HostIds.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/IHOXMessageService.h"
#include "host/framework/HOXMessage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

namespace {

// Each call returns its own reference. Used as a temporary, it lasts until the end of the full
// expression, which covers the CreateMessage call made on it.
ComPtr<IHOXMessageService> Service()
{
    return FrameworkService<IHOXMessageService>(kServiceMessageService, IID_IHOXMessageService);
}

// The 64-bit member makes this record a good probe for alignment, because the payload copy is read
// in place through a Record pointer.
struct Record {
    std::uint64_t word;
    LONG number;
    LONG other;
};

TEST(MessageService, MessageKeepsItsOwnCopyOfThePayload)
{
    Record record{0x1122334455667788u, -7, 42};
    IHOXMessage* raw = nullptr;
    // The arguments are the id 0x00120003, the flags 0x8, the target id 0x55, no base message, and
    // then the payload with its size.
    ASSERT_EQ(Service()->CreateMessage(0x00120003, 0x8, 0x55, nullptr, &record, sizeof(record), &raw), S_OK);
    auto message = ComPtr<IHOXMessage>::Adopt(raw);

    // The caller's record changes and goes; the message's does not.
    record = {0, 0, 0};
    void* payload = nullptr;
    ASSERT_EQ(message->GetPayload(&payload), S_OK);
    // Different addresses rule out a message that merely kept the caller's pointer.
    ASSERT_NE(payload, static_cast<void*>(&record));
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(payload) % alignof(std::uint64_t), 0u); // words read in place
    const Record* copy = static_cast<const Record*>(payload);
    EXPECT_EQ(copy->word, 0x1122334455667788u);
    EXPECT_EQ(copy->number, -7);
    EXPECT_EQ(copy->other, 42);

    DWORD id = 0, flags = 0;
    EXPECT_EQ(message->GetId(&id), S_OK);
    EXPECT_EQ(message->GetFlags(&flags), S_OK);
    EXPECT_EQ(id, 0x00120003u);
    EXPECT_EQ(flags, 0x8u);
    // The target id and payload size have no getter in IHOXMessage, so they are read from the
    // implementation object.
    Hox::HOXMessage* own = Hox::HOXMessage::FromInterface(message.Get());
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->TargetId(), 0x55u);
    EXPECT_EQ(own->PayloadSize(), sizeof(Record));
}

TEST(MessageService, PayloadSizesAreChecked)
{
    // One byte more than the limit, so the same buffer backs both the largest accepted payload and
    // the first refused one.
    std::vector<BYTE> bytes(Hox::MessageService::kPayloadLimit + 1, 0xAB);
    // The field kept is the payload size expected in the finished message; it is not looked at for
    // the refused cases.
    struct Case {
        const char* name;
        const void* payload;
        ULONG size;
        HRESULT result;
        ULONG kept;
    };
    // A size of 0 means no payload whether or not the pointer is null. A null pointer is an error
    // once the size says there is something to copy, as with size 4 in the last row.
    const Case cases[] = {
        {"no payload", nullptr, 0, S_OK, 0},
        {"empty payload", bytes.data(), 0, S_OK, 0},
        {"odd size", bytes.data(), 3, S_OK, 3},
        {"largest", bytes.data(), Hox::MessageService::kPayloadLimit, S_OK, Hox::MessageService::kPayloadLimit},
        {"too large", bytes.data(), Hox::MessageService::kPayloadLimit + 1, E_INVALIDARG, 0},
        {"size without payload", nullptr, 4, E_POINTER, 0},
    };
    ComPtr<IHOXMessageService> service = Service();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The invalid start value shows that a refused call writes null. It matters for the test
        // too, because raw is adopted before the result is examined.
        IHOXMessage* raw = reinterpret_cast<IHOXMessage*>(1);
        ASSERT_EQ(service->CreateMessage(1, 0, 0, nullptr, c.payload, c.size, &raw), c.result);
        auto message = ComPtr<IHOXMessage>::Adopt(raw);
        if (FAILED(c.result)) {
            EXPECT_EQ(raw, nullptr);
            continue;
        }
        // An empty message must answer S_OK and write null, which a start value of null could not
        // show.
        void* payload = reinterpret_cast<void*>(1);
        ASSERT_EQ(message->GetPayload(&payload), S_OK);
        EXPECT_EQ(Hox::HOXMessage::FromInterface(raw)->PayloadSize(), c.kept);
        if (c.kept == 0)
            EXPECT_EQ(payload, nullptr);
        else
            EXPECT_EQ(std::memcmp(payload, bytes.data(), c.kept), 0);
    }
    EXPECT_EQ(service->CreateMessage(1, 0, 0, nullptr, nullptr, 0, nullptr), E_POINTER);
}

TEST(MessageService, SenderMarkStaysUntilCleared)
{
    IHOXMessage* raw = nullptr;
    ASSERT_EQ(Service()->CreateMessage(1, 0, 0, nullptr, nullptr, 0, &raw), S_OK);
    auto message = ComPtr<IHOXMessage>::Adopt(raw);
    int sender = 0, other = 0;
    auto sentBy = [&](void* candidate) {
        // The start value is neither TRUE nor FALSE, so an answer that was not written fails both
        // kinds of expectation.
        BOOL answer = -1;
        EXPECT_EQ(message->IsSentBy(candidate, &answer), S_OK);
        return answer;
    };

    EXPECT_EQ(sentBy(&sender), FALSE);
    EXPECT_EQ(sentBy(nullptr), FALSE); // an unmarked message was sent by nobody, not by null
    // The sender is a plain int, so the mark has to be treated as an address to compare and not as
    // an object to call.
    ASSERT_EQ(message->SetSender(&sender), S_OK);
    EXPECT_EQ(sentBy(&sender), TRUE);
    EXPECT_EQ(sentBy(&other), FALSE);
    EXPECT_EQ(sentBy(nullptr), FALSE);
    EXPECT_EQ(sentBy(&sender), TRUE); // asking does not clear it
    ASSERT_EQ(message->SetSender(nullptr), S_OK);
    EXPECT_EQ(sentBy(&sender), FALSE);
    // The message is unmarked by now, but the null out pointer is still reported as an error and
    // not as a FALSE answer.
    EXPECT_EQ(message->IsSentBy(&sender, nullptr), E_POINTER);
}

TEST(MessageService, MessageBuiltOnABaseMessageNamesTheBasesObject)
{
    constexpr GUID kClass = {0x0BADF00D, 1, 2, {3, 4, 5, 6, 7, 8, 9, 10}};
    ComPtr<IHOXMessageObjectFactory> factory =
        FrameworkService<IHOXMessageObjectFactory>(kServiceMessageObjectFactory, IID_IHOXMessageObjectFactory);
    IHOXMessage* rawBase = nullptr;
    // The object id halves 0x1234 and 0x5678 and the class GUID are given to the base here and are
    // not repeated in the CreateMessage call below.
    ASSERT_EQ(factory->CreateBaseMessage(0x80010005, 0x1234, 0x5678, kClass, &rawBase), S_OK);
    auto base = ComPtr<IHOXMessage>::Adopt(rawBase);

    LONG value = 9;
    IHOXMessage* raw = nullptr;
    // The flags 0x100028 and the payload come from this call, while the object id and class must
    // come from the base.
    ASSERT_EQ(Service()->CreateMessage(0x80010005, 0x100028, 0, base.Get(), &value, sizeof(value), &raw), S_OK);
    auto message = ComPtr<IHOXMessage>::Adopt(raw);
    Hox::HOXMessage* own = Hox::HOXMessage::FromInterface(raw);
    ASSERT_TRUE(own->HasObject());
    EXPECT_EQ(own->ObjectIdLow(), 0x1234u);
    EXPECT_EQ(own->ObjectIdHigh(), 0x5678u);
    EXPECT_EQ(own->MessageClass(), kClass);
    EXPECT_EQ(own->Flags(), 0x100028u);
    EXPECT_EQ(*static_cast<const LONG*>(own->Payload()), 9);
}

// A message made elsewhere: the service cannot build on what it does not know.
class ForeignMessage final : public IHOXMessage {
public:
    // Refusing every interface gives the service no means of recognising this object through
    // QueryInterface.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // The counts are constant because the object lives on the stack and no release may destroy it.
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE Reserved3() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved4() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetId(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetFlags(DWORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved8() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetPayload(void**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetSender(void*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsSentBy(void*, BOOL*) override { return E_NOTIMPL; }
};

TEST(MessageService, RefusesABaseMessageItDidNotMake)
{
    ForeignMessage foreign;
    IHOXMessage* raw = reinterpret_cast<IHOXMessage*>(1);
    // Id 1 with no flags, target or payload is accepted elsewhere in these tests, so the foreign
    // base is what causes the refusal.
    EXPECT_EQ(Service()->CreateMessage(1, 0, 0, &foreign, nullptr, 0, &raw), E_INVALIDARG);
    EXPECT_EQ(raw, nullptr);
}

} // namespace
