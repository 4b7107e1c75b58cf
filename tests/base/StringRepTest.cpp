// The representation behind VYR::String: its shared layout, the empty representation and the
// interface slots that other modules call.
#include "base/String.h"
#include "base/StringOut.h"
#include "platform/com/Bstr.h"
#include "platform/win32/WideChar.h"
#include "support/VtableSlot.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>

using VYR::String;
using VYRString::StringRep;
using VYRString::StringRepBase;

namespace VYR {
// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// String.
static void PrintTo(const String& text, std::ostream* out)
{
    *out << '"' << Utf16ToUtf8(text.View()) << '"';
}
} // namespace VYR

namespace {

// Copies the bytes at a byte offset, so the check does not depend on the member names of the
// class. T must have the size of the field at that offset.
template <typename T> T FieldAt(const void* rep, std::size_t offset)
{
    T value;
    std::memcpy(&value, static_cast<const char*>(rep) + offset, sizeof value);
    return value;
}

TEST(StringRepLayout, FieldsSitAtTheirSharedOffsets)
{
    String text(u"abc");
    // The second holder is what makes the reference count at offset 20 read 2.
    String copy(text);
    const void* rep = text.Interface();

    EXPECT_EQ(static_cast<const void*>(text.c_str()), static_cast<const char*>(rep) + 32);
    // Before any narrow conversion, the cached pointer at 8 is null and its valid flag at 16 is 0.
    // Capacity at 24 and length at 28 count UTF-16 units with the NUL, so "abc" has length 4 in a
    // capacity of 8.
    EXPECT_EQ(FieldAt<const char*>(rep, 8), nullptr);
    EXPECT_EQ(FieldAt<LONG>(rep, 16), 0);
    EXPECT_EQ(FieldAt<LONG>(rep, 20), 2);
    EXPECT_EQ(FieldAt<ULONG>(rep, 24), 8u);
    EXPECT_EQ(FieldAt<ULONG>(rep, 28), 4u);
    // Eight bytes are the three units and the NUL.
    EXPECT_EQ(std::memcmp(static_cast<const char*>(rep) + 32, u"abc", 8), 0);

    // Giving up the copy brings the reference count back to 1. ToNarrow then stores its buffer in
    // the representation and sets the valid flag.
    copy = String();
    const char* narrow = text.ToNarrow();
    EXPECT_EQ(FieldAt<const char*>(rep, 8), narrow);
    EXPECT_STREQ(FieldAt<const char*>(rep, 8), "abc");
    EXPECT_EQ(FieldAt<LONG>(rep, 16), 1);
    EXPECT_EQ(FieldAt<LONG>(rep, 20), 1);
}

TEST(StringRepLayout, InterfaceTableHasTwentySlotsInOrder)
{
    // Callers in other modules reach a method by its position in the table, so inserting or moving
    // one would redirect their calls. The list is in the required order and each slot number must
    // equal its index.
    const std::size_t slots[] = {
        SlotOf(&IVYRString::QueryInterface), SlotOf(&IVYRString::AddRef),
        SlotOf(&IVYRString::Release),        SlotOf(&IVYRString::SetBSTR),
        SlotOf(&IVYRString::GetBSTR),        SlotOf(&IVYRString::IsEmpty),
        SlotOf(&IVYRString::GetLength),      SlotOf(&IVYRString::IsEqual),
        SlotOf(&IVYRString::IsShared),       SlotOf(&IVYRString::GetImplementationId),
        SlotOf(&IVYRString::CopyTo),         SlotOf(&IVYRString::GetLengthAndCharSize),
        SlotOf(&IVYRString::GetCapacity),    SlotOf(&IVYRString::CreateNew),
        SlotOf(&IVYRString::GetVariant),     SlotOf(&IVYRString::Length),
        SlotOf(&IVYRString::Destroy),        SlotOf(&IVYRString::Reserved17),
        SlotOf(&IVYRString::GetText),        SlotOf(&IVYRString::DeleteThis),
    };
    for (std::size_t i = 0; i < std::size(slots); ++i)
        EXPECT_EQ(slots[i], i);
}

String EmptyFromNull()
{
    return String(static_cast<const OLECHAR*>(nullptr));
}
String EmptyFromWide()
{
    return String(u"");
}
String EmptyFromCount()
{
    return String(u"abc", 0);
}
String EmptyFromUtf8()
{
    return String("", String::kFromUtf8);
}
String EmptyFromNullAnsi()
{
    return String(static_cast<const char*>(nullptr), String::kFromAnsi);
}
String EmptyFromNullBSTR()
{
    String text(u"old");
    {
        // Nothing is stored through out, so at the end of the block text receives a null BSTR in
        // place of "old". The text must be returned only after that.
        VYR::BSTROut out(text);
    }
    return text;
}
String EmptyFromErase()
{
    String text(u"abc");
    text.Erase(0, 3);
    return text;
}

TEST(StringRepEmpty, EveryEmptyStringSharesTheOneRepresentation)
{
    StringRep* empty = StringRep::Empty();
    // Capacity and length include the NUL: nine units of room, of which one is in use. All nine
    // must be zero.
    EXPECT_EQ(empty->capacity, 9u);
    EXPECT_EQ(empty->length, 1u);
    for (ULONG i = 0; i < empty->capacity; ++i)
        EXPECT_EQ(empty->Text()[i], 0) << i;

    const String defaulted;
    for (String (*make)() :
         {EmptyFromNull, EmptyFromWide, EmptyFromCount, EmptyFromUtf8, EmptyFromNullAnsi, EmptyFromNullBSTR}) {
        String text = make();
        EXPECT_EQ(text.Interface(), defaulted.Interface());
        EXPECT_TRUE(text.IsEmpty());
        EXPECT_EQ(text.c_str()[0], 0);
    }
    // Text cut down to nothing keeps its own (private) representation, but reads as empty.
    EXPECT_TRUE(EmptyFromErase().IsEmpty());

    // Both results start with values that differ from the expected ones, so a call that wrote
    // nothing would show.
    VARIANT_BOOL isEmpty = VARIANT_FALSE;
    LONG length = -1;
    EXPECT_EQ(defaulted.Interface()->IsEmpty(&isEmpty), S_OK);
    EXPECT_EQ(defaulted.Interface()->GetLength(&length), S_OK);
    EXPECT_EQ(isEmpty, VARIANT_TRUE);
    EXPECT_EQ(length, 0);

    // An empty text is handed out as a null BSTR, which must also replace the pointer already in
    // the slot.
    BSTR bstr = SysAllocString(u"stale");
    EXPECT_EQ(defaulted.Interface()->GetBSTR(&bstr), S_OK);
    EXPECT_EQ(bstr, nullptr);
    // Left uninitialised, so GetVariant has to fill it without relying on its former contents.
    VARIANT value;
    EXPECT_EQ(defaulted.Interface()->GetVariant(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(value.bstrVal, nullptr);
}

TEST(StringRepEmpty, EmptyCannotBeWrittenThroughTheInterface)
{
    String empty;
    BSTR text = SysAllocString(u"x");
    EXPECT_EQ(empty.Interface()->SetBSTR(text), E_FAIL); // shared by every empty string
    SysFreeString(text);
    // A new String looks at the same shared representation, so it would show the "x" if the
    // refused call had written it.
    EXPECT_TRUE(String().IsEmpty());
}

// Strings destroyed during process exit, after every other static, still find the empty
// representation alive.
void UseStringsAtExit()
{
    String late(u"late");
    late = String();
    String more;
    // Appending has to move to a private representation; the check below sees that the shared one
    // still has its capacity of 9.
    more.Append(u"x");
    bool sound =
        late.IsEmpty() && late.Interface() == StringRep::Empty() && StringRep::Empty()->capacity == 9 && more == u"x";
    // The exit code carries the result to the parent process. _exit ends the process at once,
    // without running the remaining exit handlers.
    _exit(sound ? 7 : 1);
}

TEST(StringRepEmptyDeathTest, OutlivesStaticsAtProcessExit)
{
    // This style runs the test program anew for the child, so earlier tests have not already
    // created the empty representation there.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            // Registered before the empty representation first exists, so the handler runs after
            // any destructor that static initialisation of it would have registered.
            std::atexit(UseStringsAtExit);
            static String staticText(u"static");
            staticText = String();
            std::exit(0);
        },
        testing::ExitedWithCode(7), "");
}

// Every test of the interface ends with as many BSTRs as it began with.
class StringRepInterface : public testing::Test {
protected:
    // The count is taken before the test body and compared after its locals are destroyed, so each
    // BSTR that a test receives must be freed in it.
    void SetUp() override { mLiveAtStart = SysLiveStringCount(); }
    void TearDown() override { EXPECT_EQ(SysLiveStringCount(), mLiveAtStart) << "BSTR leaked"; }

private:
    long mLiveAtStart = 0;
};

TEST_F(StringRepInterface, QueryInterfaceAnswersItsThreeIdentifiers)
{
    constexpr IID kOther = {0x12345678, 0x1234, 0x1234, {1, 2, 3, 4, 5, 6, 7, 8}};
    String text(u"abc");
    IVYRString* rep = text.Interface();
    for (const IID* iid : {&IID_IUnknown, &IID_IVYRString, &IID_IAutoVYRString}) {
        void* object = nullptr;
        EXPECT_EQ(rep->QueryInterface(*iid, &object), S_OK);
        EXPECT_EQ(object, rep);
        // A successful query adds a reference; releasing it leaves only the one that text holds.
        EXPECT_EQ(rep->Release(), 1u);
    }
    // Starts non-null to show that a refused query clears the pointer.
    void* object = rep;
    EXPECT_EQ(rep->QueryInterface(kOther, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

TEST_F(StringRepInterface, ReadingSlotsDescribeTheText)
{
    String text(u"abc");
    IVYRString* rep = text.Interface();
    LONG length = 0, charSize = 0, capacity = 0;
    VARIANT_BOOL flag = VARIANT_TRUE;
    EXPECT_EQ(rep->GetLengthAndCharSize(&length, &charSize), S_OK);
    EXPECT_EQ(rep->GetCapacity(&capacity), S_OK);
    EXPECT_EQ(rep->IsEmpty(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    EXPECT_EQ(length, 3);
    EXPECT_EQ(charSize, 2);
    // The interface leaves out the NUL that the fields include: 7 here for a capacity field of 8,
    // and 3 for a length field of 4.
    EXPECT_EQ(capacity, 7);
    EXPECT_EQ(rep->Length(), 3);
    EXPECT_EQ(rep->GetText(), text.c_str());
    EXPECT_EQ(rep->GetImplementationId(), 9);
    EXPECT_EQ(rep->Reserved17(), S_OK);

    EXPECT_EQ(rep->IsShared(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_FALSE);
    // A second String on the same representation is enough to make it shared.
    String copy(text);
    EXPECT_EQ(rep->IsShared(&flag), S_OK);
    EXPECT_EQ(flag, VARIANT_TRUE);
}

TEST_F(StringRepInterface, GetBSTRReplacesWhatTheSlotHeld)
{
    String text(u"abc");
    // GetBSTR must free this string before it overwrites the slot, or the fixture's count would
    // not balance.
    BSTR bstr = SysAllocString(u"stale");
    EXPECT_EQ(text.Interface()->GetBSTR(&bstr), S_OK);
    ASSERT_NE(bstr, nullptr);
    EXPECT_EQ(SysStringLen(bstr), 3u);
    EXPECT_EQ(std::u16string_view(bstr), u"abc");
    SysFreeString(bstr);
    EXPECT_EQ(text.Interface()->GetBSTR(nullptr), E_FAIL);

    VARIANT value;
    EXPECT_EQ(text.Interface()->GetVariant(&value), S_OK);
    EXPECT_EQ(value.vt, VT_BSTR);
    EXPECT_EQ(std::u16string_view(value.bstrVal), u"abc");
    // Frees the BSTR that GetVariant allocated for the caller.
    VariantClear(&value);
}

struct SetBSTRCase {
    const char* name;
    const OLECHAR* initial;
    // Whether a second String holds the representation during the call.
    bool shared;
    const OLECHAR* bstr; // null: a null BSTR
    HRESULT expected;
    // The text expected afterwards; where the call fails, it is the initial one.
    const OLECHAR* text;
};

TEST_F(StringRepInterface, SetBSTRWritesOnlyAPrivateRepresentationWithRoom)
{
    // "abc" has room for eight units with the NUL. "xyz1234" needs exactly 8 and fits, "xyz12345"
    // needs 9 and is refused, since the call does not enlarge the representation.
    const SetBSTRCase cases[] = {
        {"fits", u"abc", false, u"xyz1234", S_OK, u"xyz1234"},
        {"one too long", u"abc", false, u"xyz12345", E_FAIL, u"abc"},
        {"shared", u"abc", true, u"x", E_FAIL, u"abc"},
        {"null empties", u"abc", false, nullptr, S_OK, u""},
    };
    for (const SetBSTRCase& c : cases) {
        SCOPED_TRACE(c.name);
        String text(c.initial);
        // Fills the narrow cache first, so that a successful write has something to invalidate. A
        // flag left set would let the old narrow text be served for the new one.
        text.ToNarrow();
        String other = c.shared ? text : String();
        BSTR bstr = c.bstr ? SysAllocString(c.bstr) : nullptr;
        EXPECT_EQ(text.Interface()->SetBSTR(bstr), c.expected);
        // Freed before the text is compared, so SetBSTR must have copied the characters.
        // SysFreeString accepts null.
        SysFreeString(bstr);
        EXPECT_EQ(text, c.text);
        EXPECT_EQ(text.Rep()->length, std::char_traits<char16_t>::length(c.text) + 1);
        if (c.expected == S_OK) {
            EXPECT_EQ(text.Rep()->narrowValid, 0);
        }
    }
}

TEST_F(StringRepInterface, CopyToNeedsRoomForTheTextAndItsNul)
{
    String text(u"abc");
    OLECHAR buffer[4] = {u'-', u'-', u'-', u'-'};
    // The size is in bytes: three units and the NUL take 8. With 7 nothing may be written, not
    // even a part.
    EXPECT_EQ(text.Interface()->CopyTo(7, buffer), E_FAIL);
    EXPECT_EQ(buffer[0], u'-');
    EXPECT_EQ(text.Interface()->CopyTo(8, buffer), S_OK);
    // The explicit length of 4 includes the NUL in the comparison.
    EXPECT_EQ(std::u16string_view(buffer, 4), std::u16string_view(u"abc", 4));
}

TEST_F(StringRepInterface, CreateNewMakesAnEmptyRepresentationWithRoom)
{
    // The capacity is n plus one for the NUL, but at least 8: 2 and 7 both give 8, 20 gives 21.
    const struct {
        LONG n;
        ULONG capacity;
    } cases[] = {{2, 8}, {7, 8}, {20, 21}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        String made;
        IVYRString* created = nullptr;
        {
            // The new representation passes to made when out is destroyed, so its pointer is noted
            // inside the block and compared after it. A reference count of 1 shows that no extra
            // reference remains.
            VYR::RepOut out(made);
            EXPECT_EQ(String(u"x").Interface()->CreateNew(c.n, out), S_OK);
            created = *static_cast<IVYRString**>(out);
        }
        EXPECT_EQ(made.Interface(), created); // adopted, not copied
        EXPECT_EQ(made.Rep()->capacity, c.capacity);
        EXPECT_EQ(made.Rep()->refCount, 1);
        EXPECT_TRUE(made.IsEmpty());
    }
    IVYRString* none = nullptr;
    EXPECT_EQ(String().Interface()->CreateNew(-1, &none), E_INVALIDARG);
    EXPECT_EQ(none, nullptr);
}

TEST_F(StringRepInterface, IsEqualComparesTextsOfThisLayout)
{
    const struct {
        const OLECHAR* a;
        const OLECHAR* b;
        VARIANT_BOOL equal;
    } cases[] = {
        {u"abc", u"abc", VARIANT_TRUE}, {u"abc", u"abd", VARIANT_FALSE}, {u"abc", u"ab", VARIANT_FALSE},
        {u"", u"", VARIANT_TRUE},       {u"", u"a", VARIANT_FALSE},
    };
    for (const auto& c : cases) {
        String a(c.a), b(c.b);
        // 1 is neither VARIANT_TRUE, which is -1, nor VARIANT_FALSE, so a result that was never
        // written fails either way.
        VARIANT_BOOL equal = 1;
        EXPECT_EQ(a.Interface()->IsEqual(b.Interface(), &equal), S_OK);
        EXPECT_EQ(equal, c.equal) << "a=" << Utf16ToUtf8(c.a) << " b=" << Utf16ToUtf8(c.b);
    }
}

} // namespace
