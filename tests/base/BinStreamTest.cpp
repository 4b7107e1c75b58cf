/*
 * Checks a buffered binary writer and reader on top of an in-memory stream that logs its calls and
 * can be told to fail. Input comes either from the writer or from bytes built by hand, so the
 * stored format is fixed independently of the writer's code. The tests compare values, return
 * codes, State and the logged events. Faults that affect opening have to be set before the reader
 * or writer is constructed. The writer's last bytes reach the stream only with Flush, Close, a
 * Seek beyond the buffer or its destruction.
 */
#include "base/StorageBinIStreamLite.h"
#include "base/StorageBinOStreamLite.h"
#include "base/XVYR.h"
#include "platform/com/MemoryStream.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Kind = StreamEvent::Kind;

// Little-endian bytes of 32-bit values, for building stored streams.
Bytes Longs(std::initializer_list<LONG> values)
{
    Bytes bytes;
    for (LONG value : values) {
        // Shifting the unsigned value gives the same bytes on every host: -2 becomes 0xFFFFFFFE
        // and is stored as FE FF FF FF.
        const auto bits = static_cast<ULONG>(value);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<BYTE>(bits >> shift));
    }
    return bytes;
}

// Taking a by value leaves the left operand unchanged, so a shared prefix such as v21 can start
// many cases.
Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A stream over bytes that releases itself with the test.
class Stream {
public:
    // The stream from Create comes with one reference, which this object owns until its destructor
    // releases it. A writer declared after it is destroyed first, so the writer's final flush
    // still finds the stream alive.
    explicit Stream(Bytes bytes = {}, DWORD mode = STGM_READWRITE)
        : mStream(MemoryStream::Create(std::move(bytes), mode))
    {
    }
    ~Stream() { mStream->Release(); }
    Stream(const Stream&) = delete;
    Stream& operator=(const Stream&) = delete;
    MemoryStream* operator->() const { return mStream; }
    operator IStream*() const { return mStream; }

private:
    MemoryStream* mStream;
};

// Gives the byte count of each write that reached the stream, in order. This shows when the
// writer's buffer was emptied: 1500 bytes and a Close give 1024 and 476.
std::vector<ULONGLONG> WriteSizes(const Stream& stream)
{
    std::vector<ULONGLONG> sizes;
    for (const StreamEvent& event : stream->Events(Kind::Write))
        sizes.push_back(event.result);
    return sizes;
}

// Answers the code of the XVYR that ReadString throws, or S_OK when nothing is thrown, even if the
// data merely ran out. The string belongs to the caller, who can check what the read left in it.
HRESULT CodeOfCorruptRead(const Bytes& bytes, VYR::String& text)
{
    Stream stream(bytes);
    StorageBinIStreamLite in(stream);
    in.ReadHeader();
    try {
        in.ReadString(text);
    } catch (const XVYR& error) {
        return error.GetCode();
    }
    return S_OK;
}

TEST(BinOStream, WritesEveryValueLittleEndianWithoutPadding)
{
    Stream stream;
    {
        StorageBinOStreamLite out(stream);
        out.WriteLong(VYR::BinHeaderWord(21));
        out.WriteChar('\x7F');
        out.WriteShort(-2);
        out.WriteLong(0x01020304);
        out.WriteFloat(1.0f);
        out.WriteDouble(-2.0);
        out.WriteLongLong(0x1122334455667788);
        const BYTE raw[] = {0xDE, 0xAD};
        out.WriteBytes(raw, 2);
        out.WriteBytes(nullptr, 0);
        out.WriteString(VYR::String(u"ab"));
        out.WriteString(VYR::String());
        ASSERT_EQ(out.Close(), S_OK);
    }
    const Bytes expected = {
        0xAA, 0xAA, 0x15, 0x55,                         // header word, version 21
        0x7F,                                           // char
        0xFE, 0xFF,                                     // short
        0x04, 0x03, 0x02, 0x01,                         // long
        0x00, 0x00, 0x80, 0x3F,                         // float
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, // double
        0x88, 0x77, 0x66, 0x55, 0x44, 0x33, 0x22, 0x11, // 64-bit
        0xDE, 0xAD,                                     // bytes
        0x01, 0x00, 0x00, 0x80,                         // "ab": marker
        0x03, 0x00, 0x00, 0x00, 0xFD, 0xFF, 0xFF, 0xFF, // length with the NUL, minus it
        0x61, 0x00, 0x62, 0x00, 0x00, 0x00,             // the units with the NUL
        0x01, 0x00, 0x00, 0x80,                         // "": marker
        0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, // length 1, minus 1
        0x00, 0x00,                                     // the NUL
    };
    EXPECT_EQ(stream->Bytes(), expected);
}

TEST(BinIStream, ReadsBackWhatWasWritten)
{
    Stream stream;
    {
        StorageBinOStreamLite out(stream);
        out.WriteLong(VYR::BinHeaderWord(21));
        out.WriteChar('x');
        out.WriteShort(-5);
        out.WriteLong(-7);
        out.WriteFloat(0.5f);
        out.WriteDouble(3.25);
        out.WriteLongLong(-9);
        out.WriteString(VYR::String(u"Tx \u00E9\u4E2D"));
        // Unsigned values go out through the signed writers. Their top bit is set, so an unsigned
        // read that lost bits or took them for a sign would not give 0xFFFE back.
        out.WriteShort(static_cast<SHORT>(0xFFFE));
        out.WriteLong(static_cast<LONG>(0xFFFFFFFEu));
        out.WriteLongLong(static_cast<LONGLONG>(0xFFFFFFFFFFFFFFFEull));
        ASSERT_EQ(out.Close(), S_OK);
    }
    ASSERT_EQ(stream->Seek(LARGE_INTEGER{}, STREAM_SEEK_SET, nullptr), S_OK);
    StorageBinIStreamLite in(stream);
    in.ReadHeader();
    EXPECT_EQ(in.GetVersion(), 21);
    char c = 0;
    SHORT s = 0;
    LONG l = 0;
    FLOAT f = 0;
    DOUBLE d = 0;
    LONGLONG ll = 0;
    VYR::String text;
    USHORT us = 0;
    ULONG ul = 0;
    ULONGLONG ull = 0;
    EXPECT_EQ(in.ReadChar(&c), S_OK);
    EXPECT_EQ(in.ReadShort(&s), S_OK);
    EXPECT_EQ(in.ReadLong(&l), S_OK);
    EXPECT_EQ(in.ReadFloat(&f), S_OK);
    EXPECT_EQ(in.ReadDouble(&d), S_OK);
    EXPECT_EQ(in.ReadLongLong(&ll), S_OK);
    in.ReadString(text);
    EXPECT_EQ(in.ReadUShort(&us), S_OK);
    EXPECT_EQ(in.ReadULong(&ul), S_OK);
    EXPECT_EQ(in.ReadULongLong(&ull), S_OK);
    EXPECT_EQ(c, 'x');
    EXPECT_EQ(s, -5);
    EXPECT_EQ(l, -7);
    EXPECT_EQ(f, 0.5f);
    EXPECT_EQ(d, 3.25);
    EXPECT_EQ(ll, -9);
    EXPECT_EQ(text, u"Tx \u00E9\u4E2D");
    EXPECT_EQ(us, 0xFFFEu);
    EXPECT_EQ(ul, 0xFFFFFFFEu);
    EXPECT_EQ(ull, 0xFFFFFFFFFFFFFFFEull);
    EXPECT_EQ(in.GetStatus(), S_OK);
    EXPECT_EQ(in.Tell(), static_cast<LONG>(stream->Bytes().size()));
}

TEST(BinIStream, HeaderWordGivesTheVersionElseTheWordIsData)
{
    struct Case {
        Bytes first;
        LONG version;
        LONG nextLong; // the long read after the header
    };
    // Only the third byte of a header varies: AA AA 15 55 gives version 0x15 = 21. With 56 at the
    // end or AB at the start there is no header, the version is 1, and the same four bytes are
    // read again as a long, 0x5615AAAA in the fourth case.
    const Case cases[] = {
        {{0xAA, 0xAA, 0x15, 0x55}, 21, 7},         {{0xAA, 0xAA, 0x07, 0x55}, 7, 7},
        {{0xAA, 0xAA, 0xFF, 0x55}, 255, 7},        {{0xAA, 0xAA, 0x15, 0x56}, 1, 0x5615AAAA},
        {{0xAB, 0xAA, 0x15, 0x55}, 1, 0x5515AAAB}, {{0x07, 0x00, 0x00, 0x00}, 1, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "version " << c.version << ", next " << c.nextLong);
        // After a real header the appended 7 is the next long. In the last case the expected 7 is
        // the first word itself, handed back as data.
        Stream stream(c.first + Longs({7}));
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        EXPECT_EQ(in.GetVersion(), c.version);
        LONG next = 0;
        EXPECT_EQ(in.ReadLong(&next), S_OK);
        EXPECT_EQ(next, c.nextLong);
        // The seek back stays inside the buffer: one read of the stream, no seek after opening.
        EXPECT_EQ(stream->Events(Kind::Read).size(), 1u);
        EXPECT_EQ(stream->Events(Kind::Seek).size(), 1u);
    }
}

TEST(BinIStream, EmptyOrUnopenableStreamsFailAndDeliverZero)
{
    // An empty stream opens, and only ReadHeader fails, with version 1 and kFailed. The stream
    // below cannot be opened at all: its state is kFlushFailed before the first read and the
    // version stays 0.
    Stream empty;
    StorageBinIStreamLite fromEmpty(empty);
    fromEmpty.ReadHeader();
    EXPECT_EQ(fromEmpty.GetVersion(), 1);
    EXPECT_EQ(fromEmpty.State(), VYR::BinStream::kFailed);

    Stream unopenable(Longs({VYR::BinHeaderWord(21), 5}));
    // Opening depends on the stream's Stat, so the fault has to be in place before the reader is
    // constructed.
    unopenable->Faults().failStat = true;
    StorageBinIStreamLite in(unopenable);
    EXPECT_EQ(in.State(), VYR::BinStream::kFlushFailed);
    in.ReadHeader();
    EXPECT_EQ(in.GetVersion(), 0);
    LONG value = 9;
    EXPECT_EQ(in.ReadLong(&value), E_FAIL);
    EXPECT_EQ(value, 0);
    VYR::String text(u"old");
    in.ReadString(text);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_TRUE(unopenable->Events(Kind::Read).empty());
}

TEST(BinIStream, StringForms)
{
    struct Case {
        const char* what;
        Bytes bytes;
        std::u16string expected;
    };
    const Bytes v21 = Longs({VYR::BinHeaderWord(21)});
    const Bytes v5 = Longs({VYR::BinHeaderWord(5)});
    // In a version 21 stream the first long chooses the form: -1 or 0x80000001 for UTF-16, 0 or 1
    // for 8-bit text. The count and its negation follow. A NUL as the last unit is not part of the
    // text, so 3 units ending in NUL give "ab". Bytes E9 and 80 become U+00E9 and U+20AC, as in
    // Windows-1252. Version 5 and streams without a header store just a count of up to 64000 and
    // 8-bit text.
    const Case cases[] = {
        {"three units, the last not NUL", v21 + Longs({-1, 3, -3}) + Bytes{'a', 0, 'b', 0, 'c', 0}, u"abc"},
        {"three units, the last NUL", v21 + Longs({-1, 3, -3}) + Bytes{'a', 0, 'b', 0, 0, 0}, u"ab"},
        {"no units", v21 + Longs({static_cast<LONG>(0x80000001u), 0, 0}), u""},
        {"8-bit text of a new stream", v21 + Longs({0, 3, -3}) + Bytes{'h', 'i', 0}, u"hi"},
        {"8-bit text in the ANSI code page", v21 + Longs({1, 2, -2}) + Bytes{0xE9, 0x80}, u"\u00E9\u20AC"},
        {"short form of an old stream", v5 + Longs({3}) + Bytes{'o', 'l', 'd'}, u"old"},
        {"short form of a stream without header", Longs({2}) + Bytes{'n', 'o'}, u"no"},
        {"short form at its longest", v5 + Longs({64000}) + Bytes(64000, 'z'), std::u16string(64000, u'z')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream stream(c.bytes);
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        VYR::String text(u"previous");
        in.ReadString(text);
        EXPECT_EQ(std::u16string(text.View()), c.expected);
        EXPECT_EQ(text.c_str()[text.Length()], 0);
        EXPECT_EQ(in.GetStatus(), S_OK);
    }
}

TEST(BinIStream, CorruptLengthsThrowAndKeepTheString)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes v21 = Longs({VYR::BinHeaderWord(21)});
    // The check has to be the negated count, so 5 with -4 is corrupt. A negative count is refused
    // even when its check fits, as with -5 and 5. The short form has no check, only a range, so
    // 64001 is refused although all its bytes are there. Without a header, -1 is no marker but a
    // count, and a negative one.
    const Case cases[] = {
        {"check does not match", v21 + Longs({-1, 5, -4}) + Bytes(10, 'a')},
        {"negative count with a matching check", v21 + Longs({-1, -5, 5}) + Bytes(10, 'a')},
        {"negative 8-bit count with a matching check", v21 + Longs({0, -1, 1})},
        {"short form above 64000", Longs({VYR::BinHeaderWord(5), 64001}) + Bytes(64001, 'a')},
        {"short form of a stream without header", Longs({-1})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        VYR::String text(u"kept");
        EXPECT_EQ(CodeOfCorruptRead(c.bytes, text), VYR::kBinCorrupt);
        EXPECT_EQ(text, u"kept");
    }
}

TEST(BinIStream, ReadStringSlotAnswersTheCodeOrANewString)
{
    Stream corrupt(Longs({VYR::BinHeaderWord(21), -1, 5, -4}));
    StorageBinIStreamLite in(corrupt);
    in.ReadHeader();
    IVYRString* text = reinterpret_cast<IVYRString*>(&in);
    EXPECT_EQ(in.ReadString(&text), VYR::kBinCorrupt);
    EXPECT_EQ(text, nullptr);

    Stream good(Longs({VYR::BinHeaderWord(21), -1, 2, -2}) + Bytes{'q', 0, 0, 0});
    StorageBinIStreamLite reader(good);
    reader.ReadHeader();
    ASSERT_EQ(reader.ReadString(&text), S_OK);
    ASSERT_NE(text, nullptr);
    VYR::String held;
    held.Attach(text); // takes over the caller's reference
    EXPECT_EQ(held, u"q");
    EXPECT_EQ(reader.ReadString(&text), E_FAIL); // nothing left
    // A string object comes back even with E_FAIL, so the caller has a reference to take over here
    // too.
    ASSERT_NE(text, nullptr);
    held.Attach(text);
    EXPECT_TRUE(held.IsEmpty());
}

TEST(BinIStream, CountsBeyondTheDataFailAtItsEndWithoutHugeAllocations)
{
    struct Case {
        const char* what;
        Bytes bytes;
    };
    const Bytes v21 = Longs({VYR::BinHeaderWord(21)});
    // No check here contradicts its count, so nothing is thrown and the read ends with E_FAIL
    // where the data does. 0x7FFFFFFF UTF-16 units would take almost 4 GB against 100 bytes
    // present; 40000 units take 80000 bytes against 70000. In the last case only two bytes of the
    // check -4 exist, which is a short read and not a mismatch.
    const Case cases[] = {
        {"UTF-16 count near the limit", v21 + Longs({-1, 0x7FFFFFFF, -0x7FFFFFFF}) + Bytes(100, 'a')},
        {"8-bit count near the limit", v21 + Longs({0, 0x7FFFFFFF, -0x7FFFFFFF}) + Bytes(100, 'a')},
        {"UTF-16 count a little beyond", v21 + Longs({-1, 40000, -40000}) + Bytes(70000, 'a')},
        {"short read inside the text", v21 + Longs({-1, 4, -4}) + Bytes{'a', 0, 'b', 0}},
        {"short read inside 8-bit text", v21 + Longs({0, 4, -4}) + Bytes{'a', 'b'}},
        {"short read inside the short form", Longs({VYR::BinHeaderWord(5), 10}) + Bytes{'a', 'b', 'c'}},
        {"short read inside the length", v21 + Longs({-1, 4}) + Bytes{0xFC, 0xFF}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Stream stream(c.bytes);
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        VYR::String text(u"stale text");
        in.ReadString(text);
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(in.GetStatus(), E_FAIL);
        EXPECT_EQ(in.State(), VYR::BinStream::kFailed);
    }
}

TEST(BinIStream, AfterOneShortReadEveryReadFails)
{
    Stream stream(Longs({VYR::BinHeaderWord(21), 1}) + Bytes{0x02, 0x00});
    StorageBinIStreamLite in(stream);
    in.ReadHeader();
    LONG value = 0;
    EXPECT_EQ(in.ReadLong(&value), S_OK);
    EXPECT_EQ(value, 1);
    EXPECT_EQ(in.ReadLong(&value), E_FAIL); // two bytes only
    EXPECT_EQ(value, 0);
    SHORT s = 5;
    char c = 'c';
    DOUBLE d = 1;
    BYTE raw[2] = {9, 9};
    // A short would fit the two bytes that were too few for the long, but the failure is lasting:
    // later reads do not get them, and even a read of zero bytes fails.
    EXPECT_EQ(in.ReadShort(&s), E_FAIL);
    EXPECT_EQ(in.ReadChar(&c), E_FAIL);
    EXPECT_EQ(in.ReadDouble(&d), E_FAIL);
    EXPECT_EQ(in.ReadBytes(raw, 2), E_FAIL);
    EXPECT_EQ(in.ReadBytes(raw, 0), E_FAIL);
    EXPECT_EQ(s, 0);
    EXPECT_EQ(c, 0);
    EXPECT_EQ(d, 0);
    // A failed ReadBytes leaves the buffer as it was, unlike the typed reads, which store zero.
    // The return code alone tells whether the buffer was filled.
    EXPECT_EQ(raw[0], 9);
    EXPECT_EQ(in.GetStatus(), E_FAIL);
}

TEST(BinIStream, ShortAndFailingStreamReadsAreHandled)
{
    const Bytes data = Longs({VYR::BinHeaderWord(21), 11, 22, 33, 44});
    {
        // Short reads that are no failure: values still arrive whole.
        Stream stream(data);
        stream->Faults().readChunk = 3;
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        LONG values[4] = {};
        for (LONG& value : values)
            EXPECT_EQ(in.ReadLong(&value), S_OK);
        EXPECT_EQ(values[3], 44);
        EXPECT_EQ(in.GetVersion(), 21);
    }
    {
        // One byte per stream read: the word read again after a missing header comes from the
        // put-back bytes, with no seek of the stream.
        Stream stream(Longs({11, 22}));
        stream->Faults().readChunk = 1;
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        EXPECT_EQ(in.GetVersion(), 1);
        LONG first = 0;
        EXPECT_EQ(in.ReadLong(&first), S_OK);
        EXPECT_EQ(first, 11);
        EXPECT_EQ(stream->Events(Kind::Seek).size(), 1u);
    }
    {
        // A read that the stream refuses ends the data.
        Stream stream(data);
        // The first value ends at byte 8, before the limit of 10, and still is not delivered: the
        // refused read brings the reader none of its bytes.
        stream->Faults().readLimit = 10;
        StorageBinIStreamLite in(stream);
        in.ReadHeader();
        LONG value = 0;
        EXPECT_EQ(in.ReadLong(&value), E_FAIL);
        EXPECT_EQ(in.State(), VYR::BinStream::kFailed);
    }
}

TEST(BinIStream, InterfaceSlotsOfAStackObject)
{
    Stream stream;
    StorageBinIStreamLite in(stream);
    IBinInStream* slots = &in;
    // The object lives on the stack, so its reference count is not kept: both calls answer 1 and
    // Release frees nothing.
    EXPECT_EQ(slots->AddRef(), 1u);
    EXPECT_EQ(slots->Release(), 1u);
    void* object = &in;
    EXPECT_EQ(slots->QueryInterface(IID_IUnknown, &object), E_NOTIMPL);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(slots->Seek(0), E_NOTIMPL);
    EXPECT_EQ(slots->Reserved12(), E_NOTIMPL);
}

TEST(StorageOutStreamBuf, BytesReachTheStreamAKilobyteAtATime)
{
    Stream stream;
    StorageBinOStreamLite out(stream);
    // 1500 bytes overrun the 1024-byte buffer once. The first kilobyte goes out during the write
    // and 476 bytes wait for Close, while Tell already counts all 1500.
    const Bytes data(1500, 0x5A);
    out.WriteBytes(data.data(), static_cast<ULONG>(data.size()));
    EXPECT_EQ(WriteSizes(stream), (std::vector<ULONGLONG>{1024}));
    EXPECT_EQ(out.Tell(), 1500);
    EXPECT_EQ(out.Close(), S_OK);
    EXPECT_EQ(WriteSizes(stream), (std::vector<ULONGLONG>{1024, 476}));
    EXPECT_EQ(stream->Bytes(), data);
    // Writes after closing fail.
    EXPECT_EQ(out.WriteLong(1), E_FAIL);
}

TEST(StorageOutStreamBuf, RewritingInsideTheBufferKeepsTheFurthestByte)
{
    Stream stream;
    {
        StorageBinOStreamLite out(stream);
        // Three longs fill 12 bytes. After the Seek to 4 and the rewrite the position is 8, but
        // the buffer must still remember 12 as its end. Otherwise the 3 would be missing from the
        // bytes sent out later.
        out.WriteLong(1);
        out.WriteLong(2);
        out.WriteLong(3);
        EXPECT_EQ(out.Seek(4), S_OK);
        EXPECT_EQ(out.Tell(), 4);
        out.WriteLong(20);
        EXPECT_EQ(out.Seek(12), S_OK); // up to the furthest byte: still inside
        EXPECT_TRUE(stream->Events(Kind::Write).empty());
        out.WriteLong(4);
        EXPECT_EQ(out.Seek(2000), S_OK); // beyond: the buffer goes out first
        EXPECT_EQ(WriteSizes(stream), (std::vector<ULONGLONG>{16}));
        EXPECT_EQ(out.Seek(4), S_OK);
        out.WriteLong(200);
        EXPECT_EQ(out.Close(), S_OK);
    }
    EXPECT_EQ(stream->Bytes(), Longs({1, 200, 3, 4}));
}

TEST(StorageBinOStreamLite, CloseAnswersAWriteThatTheStreamRefused)
{
    Stream stream;
    stream->Faults().writeLimit = 50;
    StorageBinOStreamLite out(stream);
    const Bytes data(100, 1);
    // Buffered: every write looks fine until the bytes go out.
    EXPECT_EQ(out.WriteBytes(data.data(), 100), S_OK);
    // A refused write shows up only here, so callers have to check the result of Close even when
    // every write answered S_OK.
    EXPECT_EQ(out.Close(), E_FAIL);
    EXPECT_EQ(out.State(), VYR::BinStream::kFlushFailed);
    EXPECT_EQ(stream->Bytes(), Bytes(50, 1));
}

TEST(StorageBinOStreamLite, FlushFailsTheStreamAndNeverWritesAByteTwice)
{
    Stream stream;
    stream->Faults().writeLimit = 1030;
    StorageBinOStreamLite out(stream);
    Bytes data(1100);
    for (std::size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<BYTE>(i);
    EXPECT_EQ(out.WriteBytes(data.data(), 1100), S_OK);
    EXPECT_EQ(out.Flush(), E_FAIL); // 76 pending, 6 fit
    EXPECT_EQ(out.State(), VYR::BinStream::kFlushFailed);
    stream->Faults().writeLimit = StreamFaults::kNoLimit;
    // The second Flush has to go on at byte 1030 and send the remaining 70. Starting again at 1024
    // would store six bytes twice, which the counting pattern in data would reveal.
    EXPECT_EQ(out.Flush(), E_FAIL); // the rest goes out, the failure stays
    EXPECT_EQ(out.WriteLong(1), E_FAIL);
    EXPECT_EQ(stream->Bytes(), data);
}

TEST(StorageBinOStreamLite, AFailedWriteStopsEveryLaterWrite)
{
    Stream stream;
    stream->Faults().writeLimit = 1000;
    StorageBinOStreamLite out(stream);
    // Exactly 1024 bytes fill the buffer without forcing it out, so this write succeeds despite
    // the limit of 1000. The next long needs room, and only then does the stream refuse.
    const Bytes data(1024, 3);
    EXPECT_EQ(out.WriteBytes(data.data(), 1024), S_OK);
    EXPECT_EQ(out.WriteLong(1), E_FAIL); // the full buffer could not go out
    // The failure happened inside a write, which gives kFailed. When Flush or Close meets it
    // first, the state is kFlushFailed.
    EXPECT_EQ(out.State(), VYR::BinStream::kFailed);
    out.WriteString(VYR::String(u"x"));
    EXPECT_EQ(out.Close(), E_FAIL);
    EXPECT_EQ(out.State(), VYR::BinStream::kFailed);
    EXPECT_EQ(stream->Bytes().size(), 1000u);
}

TEST(StorageBinOStreamLite, OpenFailuresAndSeekFailures)
{
    Stream noStat;
    noStat->Faults().failStat = true;
    StorageBinOStreamLite failed(noStat);
    EXPECT_EQ(failed.State(), VYR::BinStream::kFlushFailed);
    EXPECT_EQ(failed.WriteLong(1), E_FAIL);
    EXPECT_EQ(failed.Close(), E_FAIL);
    EXPECT_TRUE(noStat->Events(Kind::Write).empty());

    Stream readOnly({}, STGM_READ);
    StorageBinOStreamLite refused(readOnly);
    EXPECT_EQ(refused.WriteBytes("abcd", 4), E_FAIL);
    EXPECT_EQ(refused.Close(), E_FAIL);

    Stream noSeek;
    noSeek->Faults().seeksBeforeFailure = 1; // the one that opens
    StorageBinOStreamLite out(noSeek);
    EXPECT_EQ(out.GetStatus(), S_OK);
    // 5000 lies beyond the buffered bytes, so the stream itself has to seek, and its one permitted
    // seek was spent on opening.
    EXPECT_EQ(out.Seek(5000), E_FAIL);
    EXPECT_EQ(out.State(), VYR::BinStream::kFailed);
}

TEST(StorageBinOStreamLite, ResetEmptiesTheStream)
{
    Stream stream(Bytes(3000, 8));
    {
        StorageBinOStreamLite out(stream);
        // Still in the buffer when Reset runs. Reset has to drop it along with the 3000 old bytes,
        // or 5 would come before 6.
        out.WriteLong(5);
        EXPECT_EQ(out.Reset(), S_OK);
        out.WriteLong(6);
        EXPECT_EQ(out.Close(), S_OK);
    }
    EXPECT_EQ(stream->Bytes(), Longs({6}));

    Stream stuck(Bytes(10, 8));
    stuck->Faults().failSetSize = true;
    StorageBinOStreamLite out(stuck);
    EXPECT_EQ(out.Reset(), STG_E_MEDIUMFULL);
    EXPECT_EQ(out.GetStatus(), E_FAIL);
}

TEST(StorageBinOStreamLite, StringSlotCopiesOrWritesTheEmptyString)
{
    Stream stream;
    {
        StorageBinOStreamLite out(stream);
        IBinOutStream* slots = &out;
        VYR::String text(u"z");
        EXPECT_EQ(slots->WriteString(text.Interface()), S_OK);
        // A null pointer is accepted and stored like the empty string: marker, 1, -1 and a NUL.
        EXPECT_EQ(slots->WriteString(nullptr), S_OK);
        EXPECT_EQ(slots->Reserved6(), E_NOTIMPL);
        EXPECT_EQ(slots->AddRef(), 1u);
        EXPECT_EQ(out.Close(), S_OK);
        EXPECT_EQ(text.Rep()->refCount, 1);
    }
    const LONG marker = VYR::BinOStream::kWideStringMarker;
    const Bytes expected = Longs({marker, 2, -2}) + Bytes{'z', 0, 0, 0} + Longs({marker, 1, -1}) + Bytes{0, 0};
    EXPECT_EQ(stream->Bytes(), expected);
}

TEST(StorageBinOStreamLite, DestructionStillWritesTheLastBytes)
{
    Stream stream;
    {
        StorageBinOStreamLite out(stream);
        // Without a Close, the destructor sends these bytes out. It cannot return a failure, so
        // code that needs the outcome has to call Close.
        out.WriteLong(0x0A0B0C0D);
    }
    EXPECT_EQ(stream->Bytes(), Longs({0x0A0B0C0D}));
}

} // namespace
