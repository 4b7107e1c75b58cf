// VYR::String: construction, copy-on-write, growth, editing, buffers, BSTR and interface
// interop, stream input and the narrow copy.
#include "base/String.h"
#include "base/StringOut.h"
#include "base/xmsg.h"
#include "platform/com/Bstr.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <cstring>
#include <new>
#include <sstream>
#include <string>

using VYR::String;
using VYRString::StringRepBase;

namespace VYR {
// Readable failure messages.
static void PrintTo(const String& text, std::ostream* out)
{
    *out << '"' << Utf16ToUtf8(text.View()) << '"';
}
} // namespace VYR

namespace {

// Every test here ends with as many BSTRs as it began with.
class StringTest : public testing::Test {
protected:
    // The count is kept as a starting value and not compared with zero, so BSTRs that are already
    // live when a test starts do not disturb the check in TearDown.
    void SetUp() override { mLiveAtStart = SysLiveStringCount(); }
    void TearDown() override { EXPECT_EQ(SysLiveStringCount(), mLiveAtStart) << "BSTR leaked"; }

private:
    long mLiveAtStart = 0;
};

// The count is an upper limit, not a promised length: copying ends at the count or at the first
// NUL, whichever comes first. The embedded array with count 4 therefore gives just "a", and a null
// pointer gives an empty text although its count is 5.
TEST_F(StringTest, WideTextWithACountStopsAtTheFirstNul)
{
    const OLECHAR embedded[] = {u'a', 0, u'b', u'c'};
    const struct {
        const OLECHAR* text;
        std::ptrdiff_t count;
        const OLECHAR* expected;
    } cases[] = {
        {u"abc", 2, u"ab"}, {embedded, 4, u"a"}, {u"abc", 3, u"abc"}, {u"abc", 1, u"a"}, {nullptr, 5, u""},
    };
    for (const auto& c : cases) {
        String text(c.text, c.count);
        EXPECT_EQ(text, c.expected);
        // The source need not have a NUL at the cut, as with "abc" and count 2, so the string has
        // to write its own terminator there.
        EXPECT_EQ(text.c_str()[text.Length()], 0);
    }
    // A negative count has to be refused by an exception before it can act as a huge size. FAIL is
    // reached just when the constructor returns normally.
    try {
        String tooBig(u"abc", -1);
        FAIL() << "no exception";
    } catch (const xmsg& error) {
        EXPECT_STREQ(error.what(), "VYR::String size too big");
    }
}

// The length in a representation includes the terminator, so "abc" has length 4. The capacity is
// the larger of 8 and that length: "abcdefg" fills the 8 units exactly, and "abcdefgh" is the
// first text to need 9.
TEST_F(StringTest, NewRepresentationsHoldAtLeastEightUnits)
{
    const struct {
        const OLECHAR* text;
        ULONG capacity;
        ULONG length;
    } cases[] = {{u"abc", 8, 4}, {u"abcdefg", 8, 8}, {u"abcdefgh", 9, 9}, {u"abcdefghij", 11, 11}};
    for (const auto& c : cases) {
        String text(c.text);
        EXPECT_EQ(text.Rep()->capacity, c.capacity) << Utf16ToUtf8(c.text);
        EXPECT_EQ(text.Rep()->length, c.length) << Utf16ToUtf8(c.text);
    }
}

// The same letter comes from two bytes in UTF-8 and from one byte in the ANSI code page, so the
// tag alone decides how the bytes are read. Byte 0x80 tells code page 1252, where it is the euro
// sign, from a plain widening to U+0080.
TEST_F(StringTest, EightBitTextConvertsFromAnsiOrUtf8)
{
    EXPECT_EQ(String("caf\xC3\xA9", String::kFromUtf8), u"caf\u00E9");
    EXPECT_EQ(String("caf\xE9", String::kFromAnsi), u"caf\u00E9");
    EXPECT_EQ(String("\x80", String::kFromAnsi), u"\u20AC");
    // Converted text follows the same sizing rule as wide text: eight letters and a terminator
    // make 9 units, with no spare room.
    String eight("abcdefgh", String::kFromUtf8);
    EXPECT_EQ(eight.Rep()->capacity, 9u);
    EXPECT_EQ(eight.Rep()->length, 9u);
}

TEST_F(StringTest, CopiesShareAndWritesUnshare)
{
    String original(u"abc");
    String copy(original);
    EXPECT_EQ(copy.Interface(), original.Interface());
    EXPECT_EQ(original.Rep()->refCount, 2);

    // The representation has two holders here, so the append must move the copy to one of its own
    // before writing. That also takes the original's count from 2 back to 1.
    copy.Append(u"de");
    EXPECT_EQ(original, u"abc");
    EXPECT_EQ(copy, u"abcde");
    EXPECT_NE(copy.Interface(), original.Interface());
    EXPECT_EQ(original.Rep()->refCount, 1);

    // Self-assignment with a single holder: giving up the old reference before taking the new one
    // would free the very text being assigned. The count must end at 1, neither lost nor raised.
    String& alias = original;
    original = alias;
    EXPECT_EQ(original, u"abc");
    EXPECT_EQ(original.Rep()->refCount, 1);

    // With one holder there is nothing to separate, so MakeUnique keeps the representation, and
    // pointers into it stay valid.
    IVYRString* before = original.Interface();
    original.MakeUnique();
    EXPECT_EQ(original.Interface(), before);
}

// The needed length includes the terminator. "abc" and "de" need 6 units, which fit in 8, so the
// representation stays. "abcdefg" and "hijk" need 7 + 4 + 1 = 12, more than 8, so a new one with
// 12 x 1.5 = 18 units is made.
TEST_F(StringTest, AppendGrowsToOneAndAHalfTimesTheNeededLength)
{
    const struct {
        const OLECHAR* text;
        const OLECHAR* appended;
        ULONG capacity;
        bool sameRepresentation;
    } cases[] = {
        {u"abc", u"de", 8, true},
        {u"abcdefg", u"hijk", 18, false}, // length 12 > 8
        {u"abcdefghij", u"k", 18, false}, // length 12 > 11
        // From nothing: the room that growing past the empty representation's 9 units gives
        // (10 x 1.5), so that a short text built piece by piece takes one allocation.
        {u"", u"ab", 15, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text));
        String text(c.text);
        IVYRString* before = text.Interface();
        text.Append(String(c.appended));
        EXPECT_EQ(text.View(), std::u16string(c.text) + c.appended);
        EXPECT_EQ(text.Rep()->capacity, c.capacity);
        // The stored length has to follow each append and stay one above Length(), whether the
        // text grew in place or moved.
        EXPECT_EQ(text.Rep()->length, text.Length() + 1);
        EXPECT_EQ(text.Interface() == before, c.sameRepresentation);
    }
}

// The source lies inside the storage that the append may replace, so it has to be read before the
// old representation is freed. Doubling "abcdef" needs 13 units against a capacity of 8, which
// forces that move.
TEST_F(StringTest, AppendOfItsOwnTextSurvivesReallocation)
{
    String text(u"abcdef");
    text.Append(text);
    EXPECT_EQ(text, u"abcdefabcdef");
    // This passes a bare pointer into the middle of the text. No String argument holds a reference
    // to the storage, so Append itself has to cope with a source that belongs to its own text.
    text.Append(text.c_str() + 6);
    EXPECT_EQ(text, u"abcdefabcdefabcdef");
}

struct ReplaceCase {
    const OLECHAR* text;
    ULONG index;
    ULONG count;
    const OLECHAR* other;
    const OLECHAR* expected;
    ULONG capacity; // 0: not checked
};

// A count that runs past the end is cut to what is there: index 1 and count 100 on "abc" remove
// two units. A replacement within the text takes just the room it needs, 7 - 1 + 3 + 1 = 10 units,
// while one at the end grows as Append does: 7 + 3 + 1 = 11 units, times 1.5 and rounded down,
// give 16.
TEST_F(StringTest, ReplaceAndErase)
{
    const ReplaceCase cases[] = {
        {u"abc", 3, 5, u"X", u"abcX", 8},
        {u"abc", 1, 1, u"XY", u"aXYc", 8},
        {u"abc", 1, 100, u"", u"a", 8},
        {u"abc", 0, 0, u"Z", u"Zabc", 8},
        {u"abc", 1, 1, u"", u"ac", 8},
        {u"abc", 0, 3, u"xyz", u"xyz", 8},
        {u"abcdefg", 1, 1, u"XYZ", u"aXYZcdefg", 10},  // exactly the needed room, no growth
        {u"abcdefg", 7, 0, u"XYZ", u"abcdefgXYZ", 16}, // at the end it appends, with growth
        // An index beyond the end appends instead of writing past the text.
        {u"abc", 10, 2, u"X", u"abcX", 8},
        {u"abc", 0xFFFFFFFF, 0xFFFFFFFF, u"", u"abc", 8},
    };
    for (const ReplaceCase& c : cases) {
        SCOPED_TRACE(Utf16ToUtf8(c.text) + " at " + std::to_string(c.index) + " by " + Utf16ToUtf8(c.other));
        String text(c.text);
        // The second holder shares the representation, so each replacement has to work on a
        // separate copy. The last check of the loop would fail if the edit were written into the
        // shared text.
        String holder(text);
        text.Replace(c.index, c.count, String(c.other));
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(text.Rep()->length, text.Length() + 1);
        EXPECT_EQ(text.c_str()[text.Length()], 0);
        EXPECT_EQ(text.Rep()->capacity, c.capacity);
        EXPECT_EQ(holder, c.text);
    }
    String text(u"abc");
    text.Erase(1, 100);
    EXPECT_EQ(text, u"a");
    // The inserted text is the edited text itself. Putting "abc" in place of the "b" gives "a" +
    // "abc" + "c", which comes out right just when the source is read as it was before the tail
    // moved.
    text = u"abc";
    text.Replace(1, 1, text);
    EXPECT_EQ(text, u"aabcc");
}

TEST_F(StringTest, ReallocateKeepsTheTextInTheNewCapacity)
{
    String text(u"abc");
    IVYRString* before = text.Interface();
    // The capacity is already 8, so nothing moves and the interface pointer stays the same.
    text.Reallocate(8);
    EXPECT_EQ(text.Interface(), before);
    text.Reallocate(40);
    EXPECT_EQ(text, u"abc");
    EXPECT_EQ(text.Rep()->capacity, 40u);
    text.Reallocate(2); // never below the text
    EXPECT_EQ(text, u"abc");
    EXPECT_GE(text.Rep()->capacity, 8u);

    // Unlike Reallocate, AllocateBuffer drops the text. It returns the string's own storage for
    // the caller to fill, with exactly the 30 units asked for.
    OLECHAR* buffer = text.AllocateBuffer(30);
    EXPECT_EQ(buffer, text.c_str());
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Rep()->capacity, 30u);
}

// The length is settled when the Buffer object is destroyed, not while the caller writes. The
// inner blocks end its life before the text is checked.
TEST_F(StringTest, BufferSetsTheLengthFromTheWrittenText)
{
    String text(u"abcdefghijkl");
    IVYRString* before = text.Interface();
    {
        String::Buffer buffer = text.GetBuffer(5);
        // GetBuffer puts a zero at the requested length, so a caller that fills all five units
        // without a terminator still leaves a bounded text.
        EXPECT_EQ(buffer.Data()[5], 0);
        // Three units are copied, the third being the terminator of "hi", and that terminator
        // gives the new length of 2.
        std::memcpy(buffer.Data(), u"hi", 3 * sizeof(OLECHAR));
    }
    EXPECT_EQ(text, u"hi");
    EXPECT_EQ(text.Interface(), before); // unshared with room: kept

    String shared(text);
    {
        String::Buffer buffer = text.GetBuffer(3);
        // Here the three units are all letters. The end of the text comes from the zero that
        // GetBuffer placed at index 3.
        std::memcpy(buffer.Data(), u"xyz", 3 * sizeof(OLECHAR));
    }
    EXPECT_EQ(text, u"xyz");
    EXPECT_EQ(shared, u"hi");
    // The text was shared, so GetBuffer gave it a new representation. Three letters and a
    // terminator need 4 units, and the minimum of 8 applies.
    EXPECT_EQ(text.Rep()->capacity, 8u);
}

TEST_F(StringTest, BufferFilledToTheLastUnitIsCutAtItsCapacity)
{
    String text;
    {
        String::Buffer buffer = text.GetBuffer(7);
        // Overwrites the terminator too: the length must come from the capacity, not from a
        // search past the end of the representation.
        for (ULONG i = 0; i < text.Rep()->capacity; ++i)
            buffer.Data()[i] = u'x';
    }
    // All 8 units were filled, so the last one has to give way to the terminator. The length stays
    // at 8 and seven letters remain.
    EXPECT_EQ(text.Rep()->length, 8u);
    EXPECT_EQ(text, u"xxxxxxx");
}

// Written at a known length: in place when unshared with room, else in a new representation,
// and the other holders of a shared text keep theirs.
TEST_F(StringTest, OverwriteGivesTheTextTheLengthWritten)
{
    String text(u"abcdefghijkl");
    IVYRString* before = text.Interface();
    // A narrow copy is made first so that the overwrite has something to invalidate. Otherwise the
    // later check of narrowValid would prove nothing.
    text.ToNarrow();
    // Overwrite sets the length before the caller writes, so exactly the announced number of units
    // must follow. No terminator is copied here.
    std::memcpy(text.Overwrite(3), u"xyz", 3 * sizeof(OLECHAR));
    EXPECT_EQ(text, u"xyz");
    EXPECT_EQ(text.Rep()->length, 4u);
    EXPECT_EQ(text.Interface(), before);
    EXPECT_EQ(text.Rep()->narrowValid, 0);

    String shared(text);
    // A new representation is needed, as the text is shared. It gets 13 + 1 = 14 units, without
    // the extra half that Append adds, because the final length is known.
    std::memcpy(text.Overwrite(13), u"0123456789abc", 13 * sizeof(OLECHAR));
    EXPECT_EQ(text, u"0123456789abc");
    EXPECT_EQ(text.Rep()->capacity, 14u);
    EXPECT_EQ(shared, u"xyz");

    // Emptied: its own storage stays; a shared text becomes the shared empty one.
    text.Overwrite(0);
    EXPECT_TRUE(text.IsEmpty());
    EXPECT_EQ(text.Rep()->capacity, 14u);
    // The holder keeps "xyz" shared, so emptying the other string must not touch that storage. Its
    // interface is then the same one that a default String has.
    String holder(shared);
    shared.Overwrite(0);
    EXPECT_EQ(shared.Interface(), String().Interface());
    EXPECT_EQ(holder, u"xyz");
}

// BSTR handed back through the out-parameter adapter.
void ReturnBSTR(BSTR* slot, BSTR value)
{
    // The adapter presents a null slot even though the string still held a text. A callee that
    // frees the old value before writing a new one thus has nothing to free.
    EXPECT_EQ(*slot, nullptr);
    *slot = value;
}

// The string becomes the owner of the BSTR, so the test frees none of them, and the count in the
// fixture shows whether the adapter did. A NUL at the end is dropped, so "ab" and a NUL give
// length 3, while a NUL between letters counts as text and gives length 4.
TEST_F(StringTest, BSTROutTakesOverAndFreesTheBSTR)
{
    const struct {
        const char* name;
        BSTR bstr;
        std::u16string_view expected;
        ULONG length;
    } cases[] = {
        {"plain", SysAllocString(u"ab"), u"ab", 3},
        {"ends in NUL", SysAllocStringLen(u"ab\0", 3), u"ab", 3},
        {"embedded NUL", SysAllocStringLen(u"a\0b", 3), std::u16string_view(u"a\0b", 3), 4},
        {"empty", SysAllocString(u""), u"", 1},
        {"null", nullptr, u"", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        String text(u"previous");
        // The adapter is a temporary that lives to the end of this statement. The string has its
        // new text by the next line, not yet while ReturnBSTR runs.
        ReturnBSTR(VYR::BSTROut(text), c.bstr);
        EXPECT_EQ(text.View(), c.expected);
        EXPECT_EQ(text.Rep()->length, c.length);
        EXPECT_EQ(text.c_str()[c.length - 1], 0);
    }

    // GetBSTR hands out a new BSTR that belongs to the caller, and BSTROut takes over that
    // ownership.
    String roundTrip(u"round trip");
    BSTR bstr = nullptr;
    ASSERT_EQ(roundTrip.Interface()->GetBSTR(&bstr), S_OK);
    String back;
    ReturnBSTR(VYR::BSTROut(back), bstr);
    EXPECT_EQ(back, roundTrip);
}

// A representation made by another module: the same layout, an interface table of its own.
// Its own module frees it through Destroy; the deleting destructor slot must never be used.
struct ForeignLog {
    // With 9 the representation is adopted and read in place. The tests that set 3 make the string
    // treat it as another implementation, whose text is copied or compared through interface
    // calls.
    LONG implementationId = 9;
    LONG charSize = 2;
    bool copyFails = false;
    int destroyed = 0;
    int deleteThisCalls = 0;
};
// The log lives outside the representations so that their counters can still be read after Destroy
// has freed them.
ForeignLog foreign;

// Stands in for a representation from elsewhere. It shares the data layout of StringRepBase, but
// its answers come from the global log, so a test can change its identity, character size and
// failures without another class.
class ForeignRep final : public StringRepBase {
public:
    // Object and text share one raw block, with the text at kTextOffset, so a single operator
    // delete frees both. "foreign" has 7 units, which gives capacity 11 and length 8 with the
    // terminator. The caller owns the one reference that the new object starts with.
    static ForeignRep* Make(std::u16string_view text)
    {
        auto capacity = static_cast<ULONG>(text.size() + 4);
        void* storage = ::operator new(kTextOffset + capacity * sizeof(OLECHAR));
        auto* rep = new (storage) ForeignRep(capacity);
        std::char_traits<char16_t>::copy(rep->Text(), text.data(), text.size());
        rep->Text()[text.size()] = 0;
        rep->length = static_cast<ULONG>(text.size() + 1);
        return rep;
    }

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&refCount)); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        // The count is kept in a local because the object no longer exists once Destroy has run,
        // and the return value must not be read from it.
        LONG count = InterlockedDecrement(&refCount);
        if (count == 0)
            Destroy();
        return static_cast<ULONG>(count);
    }
    HRESULT STDMETHODCALLTYPE SetBSTR(BSTR) override { return E_NOTIMPL; }
    // The slot must hold null or a valid BSTR on entry, as its old value is freed first. An empty
    // text is returned as a null BSTR, which callers have to take as empty.
    HRESULT STDMETHODCALLTYPE GetBSTR(BSTR* text) override
    {
        SysFreeString(*text);
        *text = length > 1 ? SysAllocStringLen(Text(), length - 1) : nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsEmpty(VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetLength(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsEqual(IVYRString*, VARIANT_BOOL*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE IsShared(VARIANT_BOOL*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE GetImplementationId() override { return foreign.implementationId; }
    HRESULT STDMETHODCALLTYPE CopyTo(ULONG byteSize, void* buffer) override
    {
        if (foreign.copyFails || byteSize < length * static_cast<ULONG>(foreign.charSize))
            return E_FAIL;
        auto* bytes = static_cast<char*>(buffer);
        for (ULONG i = 0; i < length; ++i) {
            // The 8-bit form keeps the low byte of each unit, so U+00E9 becomes byte 0xE9, the
            // same letter in the ANSI code page.
            if (foreign.charSize == 2)
                std::memcpy(bytes + 2 * i, Text() + i, 2);
            else
                bytes[i] = static_cast<char>(Text()[i]);
        }
        return S_OK;
    }
    // The reported length leaves out the terminator, while CopyTo insists on room for it. A caller
    // has to add one before sizing its buffer.
    HRESULT STDMETHODCALLTYPE GetLengthAndCharSize(LONG* n, LONG* charSize) override
    {
        *n = static_cast<LONG>(length - 1);
        *charSize = foreign.charSize;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetCapacity(LONG*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE CreateNew(LONG, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetVariant(VARIANT*) override { return E_NOTIMPL; }
    LONG STDMETHODCALLTYPE Length() override { return static_cast<LONG>(length - 1); }
    // Undoes Make by hand. The narrow copy is separate memory and has to be freed while the object
    // still exists, then the destructor runs and the raw block is released. No member may be
    // touched afterwards.
    HRESULT STDMETHODCALLTYPE Destroy() override
    {
        ++foreign.destroyed;
        FreeNarrow();
        this->~ForeignRep();
        ::operator delete(static_cast<void*>(this));
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE Reserved17() override { return S_OK; }
    const OLECHAR* STDMETHODCALLTYPE GetText() override { return Text(); }
    // Just counts the call and frees nothing, so that a wrong call shows up as a failed
    // expectation and not as a damaged heap.
    void STDMETHODCALLTYPE DeleteThis() override { ++foreign.deleteThisCalls; }

private:
    explicit ForeignRep(ULONG capacityUnits) : StringRepBase(capacityUnits) {}
    // The private destructor keeps outside code from deleting an object or placing one on the
    // stack, since its memory has to go back through Destroy.
    ~ForeignRep() = default;
};

class StringForeignTest : public StringTest {
protected:
    void SetUp() override
    {
        // The base version has to run as well, or the BSTR check in TearDown would compare with 0
        // and not with the real starting count.
        StringTest::SetUp();
        foreign = ForeignLog();
    }
};

// A host call that hands out a representation with one reference.
void ReturnRep(IVYRString** slot, IVYRString* rep)
{
    *slot = rep;
}

TEST_F(StringForeignTest, LayoutTwinIsAdoptedAndFreedByItsOwnModule)
{
    // The pointer is borrowed once the string has taken the reference, and it dangles after the
    // inner block. The checks below the block therefore read the log and not the representation.
    ForeignRep* rep = ForeignRep::Make(u"foreign");
    {
        String text;
        ReturnRep(VYR::RepOut(text), rep);
        EXPECT_EQ(text.c_str(), rep->Text()); // read in place, not copied
        EXPECT_EQ(text, u"foreign");
        String copy(text);
        EXPECT_EQ(rep->refCount, 2);
        copy.ToNarrow(); // shared: the copy gets a private representation of this module
        EXPECT_NE(copy.Interface(), rep);
        EXPECT_EQ(rep->narrowCopy, nullptr);
        text.ToNarrow(); // private: the narrow copy lives in the foreign representation
        EXPECT_STREQ(rep->narrowCopy, "foreign");
    }
    // One destruction shows that the last String gave back the last reference, and that the copy
    // made for the narrow text did not release this representation twice.
    EXPECT_EQ(foreign.destroyed, 1);
    EXPECT_EQ(foreign.deleteThisCalls, 0);
}

TEST_F(StringForeignTest, OtherImplementationsAreCopiedAndReleased)
{
    const struct {
        const char* name;
        LONG charSize;
        bool copyFails;
        const OLECHAR* expected;
    } cases[] = {
        {"wide", 2, false, u"caf\u00E9"},
        {"8-bit", 1, false, u"caf\u00E9"},
        // A failing copy must not leave uninitialised text behind.
        {"wide, copy fails", 2, true, u""},
        {"8-bit, copy fails", 1, true, u""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Replacing the whole log also sets the destroyed count to 0, so each case checks its own
        // single release.
        foreign = ForeignLog{3, c.charSize, c.copyFails};
        ForeignRep* rep = ForeignRep::Make(u"caf\u00E9");
        String text(u"previous");
        ReturnRep(VYR::RepOut(text), rep);
        EXPECT_EQ(foreign.destroyed, 1); // released through its own Release right away
        EXPECT_EQ(text, c.expected);
        EXPECT_EQ(text.Rep()->length, text.Length() + 1);
        EXPECT_EQ(text.c_str()[text.Length()], 0);
        EXPECT_EQ(foreign.deleteThisCalls, 0);
    }

    // A null representation is accepted and leaves an empty string, not one without a
    // representation.
    String text(u"previous");
    text.Attach(nullptr);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringForeignTest, EqualityWithOtherImplementationsGoesThroughTheirBSTR)
{
    // With this identity the other representation's memory is not compared directly. The BSTR
    // fetched for the comparison has to be freed again, which the fixture checks.
    foreign.implementationId = 3;
    const struct {
        const OLECHAR* mine;
        std::u16string_view theirs;
        VARIANT_BOOL equal;
    } cases[] = {
        {u"abc", u"abc", VARIANT_TRUE}, {u"abc", u"abd", VARIANT_FALSE}, {u"abc", u"abcd", VARIANT_FALSE},
        {u"abc", u"ab", VARIANT_FALSE}, {u"", u"", VARIANT_TRUE},        {u"abc", u"", VARIANT_FALSE},
        {u"", u"a", VARIANT_FALSE},
    };
    for (const auto& c : cases) {
        ForeignRep* rep = ForeignRep::Make(c.theirs);
        // The start value 1 is neither VARIANT_TRUE, which is -1, nor VARIANT_FALSE, so a call
        // that leaves the result unset fails in each row.
        VARIANT_BOOL equal = 1;
        EXPECT_EQ(String(c.mine).Interface()->IsEqual(rep, &equal), S_OK);
        EXPECT_EQ(equal, c.equal) << Utf16ToUtf8(c.mine) << " vs " << Utf16ToUtf8(c.theirs);
        rep->Release();
    }
}

// Leading blanks are skipped and the old text is replaced. Reading stops in front of the next
// blank, which stays in the stream, so the first word leaves the stream good. The second word ends
// at the end of input: that sets eof, but not fail, since letters were read.
TEST_F(StringTest, ExtractionReadsOneWord)
{
    std::basic_istringstream<char16_t> in(u"  hello world");
    String word(u"old text");
    in >> word;
    EXPECT_TRUE(in.good());
    EXPECT_EQ(word, u"hello");
    EXPECT_EQ(in.rdbuf()->sgetc(), u' ');
    in >> word;
    EXPECT_EQ(word, u"world");
    EXPECT_TRUE(in.eof());
    EXPECT_FALSE(in.fail());

    // Blanks alone give no word, so the extraction fails, and the earlier "world" must not remain
    // as if it had been read.
    std::basic_istringstream<char16_t> blank(u" \t ");
    blank >> word;
    EXPECT_TRUE(blank.fail());
    EXPECT_TRUE(word.IsEmpty());
}

TEST_F(StringTest, ExtractionOfALongWordDoublesTheCapacity)
{
    std::u16string longWord(40, u'w');
    std::basic_istringstream<char16_t> in(u"\t" + longWord + u"\nnext");
    String word;
    in >> word;
    EXPECT_EQ(word.View(), longWord);
    // Forty letters and a terminator need 41 units. Of the sizes 8, 16, 32 and 64, the last is the
    // first with enough room.
    EXPECT_EQ(word.Rep()->capacity, 64u);
    in >> word;
    EXPECT_EQ(word, u"next");
}

// The narrow copy is stored in the representation, so a shared string first moves to a private
// one. The other holder is then alone on the old one, with count 1 and no narrow copy.
TEST_F(StringTest, ToNarrowOfASharedStringLeavesOtherHoldersAlone)
{
    String text(u"caf\u00E9 \u20AC");
    String other(text);
    const char* narrow = text.ToNarrow();
    EXPECT_STREQ(narrow, "caf\xE9 \x80");
    EXPECT_NE(text.Interface(), other.Interface());
    EXPECT_EQ(other.Rep()->narrowCopy, nullptr);
    EXPECT_EQ(other.Rep()->refCount, 1);

    // The edit makes the stored narrow copy stale. The flag is cleared at once, and the next
    // ToNarrow converts again, so a pointer taken before the edit must not be used for the new
    // text.
    text.Append(u"!");
    EXPECT_EQ(text.Rep()->narrowValid, 0);
    EXPECT_STREQ(text.ToNarrow(), "caf\xE9 \x80!");
    EXPECT_STREQ(String().ToNarrow(), "");
}

TEST_F(StringTest, ComparisonsFollowTheText)
{
    EXPECT_EQ(String(u"abc"), String(u"abc"));
    EXPECT_NE(String(u"abc"), String(u"abd"));
    // A null pointer compares as an empty text and is not followed.
    EXPECT_EQ(String(), static_cast<const OLECHAR*>(nullptr));
    // A text that is the beginning of another sorts before it.
    EXPECT_LT(String(u"ab"), String(u"abc"));
    EXPECT_GT(String(u"b"), u"abc");
    EXPECT_LT(u"a", String(u"b"));
}

} // namespace
