/*
 * Checks how VARIANT values are converted, copied and cleared. Tables of cases pass through
 * VariantChangeTypeEx in both directions, number to text and text to number, and compare the
 * result code, the type and the value. Ownership is checked by counting: the live-string count
 * must return to where it began, and a counting object shows the references taken on interfaces.
 */
#include "platform/com/Variant.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The returned value owns its text, so the caller must end with VariantClear or convert it in
// place.
VARIANT Text(const char16_t* text)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_BSTR;
    v.bstrVal = SysAllocString(text);
    return v;
}

// A null BSTR stands for empty text, and building a string from it directly would be undefined.
std::u16string TextOf(const VARIANT& v) { return v.bstrVal ? std::u16string(v.bstrVal) : std::u16string(); }

TEST(Variant, NumbersAndTruthValuesBecomeText)
{
    struct Case {
        VARTYPE type;
        // A double can hold the value of every case, and the switch below casts it to the member
        // that type selects.
        double value;
        USHORT flags;
        const char16_t* text;
    } cases[] = {
        {VT_I4, -42, 0, u"-42"},          {VT_UI1, 200, 0, u"200"},
        {VT_R8, 0.5, 0, u"0.5"},          {VT_R8, 1e20, 0, u"1E+20"},
        {VT_R8, 1.0 / 3, 0, u"0.333333333333333"},
        {VT_BOOL, -1, 0, u"-1"},          {VT_BOOL, -1, VARIANT_ALPHABOOL, u"True"},
        {VT_BOOL, 0, VARIANT_ALPHABOOL, u"False"},
    };
    for (const auto& c : cases) {
        VARIANT source;
        VariantInit(&source);
        source.vt = c.type;
        switch (c.type) {
        case VT_I4: source.lVal = static_cast<LONG>(c.value); break;
        case VT_UI1: source.bVal = static_cast<BYTE>(c.value); break;
        case VT_R8: source.dblVal = c.value; break;
        case VT_BOOL: source.boolVal = static_cast<VARIANT_BOOL>(c.value); break;
        }
        VARIANT target;
        VariantInit(&target);
        // The flags matter for truth values: -1 gives "-1" without VARIANT_ALPHABOOL and "True"
        // with it.
        ASSERT_EQ(VariantChangeTypeEx(&target, &source, 1033, c.flags, VT_BSTR), S_OK) << c.value;
        EXPECT_EQ(target.vt, VT_BSTR);
        EXPECT_EQ(TextOf(target), c.text);
        VariantClear(&target);
    }
}

TEST(Variant, TextBecomesNumbersOrAClearFailure)
{
    struct Case {
        const char16_t* text;
        VARTYPE type;
        HRESULT result;
        double value;
    } cases[] = {
        {u" 12 ", VT_I4, S_OK, 12},
        {u"2.5", VT_I4, S_OK, 2}, // halves round to even
        {u"3.5", VT_I4, S_OK, 4},
        {u"-1.25", VT_R8, S_OK, -1.25},
        {u"true", VT_BOOL, S_OK, -1},
        {u"300", VT_UI1, DISP_E_OVERFLOW, 0},
        {u"-1", VT_UI4, DISP_E_OVERFLOW, 0},
        {u"1e10", VT_I4, DISP_E_OVERFLOW, 0},
        {u"12abc", VT_I4, DISP_E_TYPEMISMATCH, 0},
        {u"", VT_R8, DISP_E_TYPEMISMATCH, 0},
        {u"nan", VT_R8, DISP_E_TYPEMISMATCH, 0},
    };
    long live = SysLiveStringCount();
    for (const auto& c : cases) {
        VARIANT source = Text(c.text);
        VARIANT target;
        VariantInit(&target);
        EXPECT_EQ(VariantChangeTypeEx(&target, &source, 1033, 0, c.type), c.result);
        if (c.result == S_OK) {
            EXPECT_EQ(target.vt, c.type);
            // Only VT_I4, VT_BOOL and VT_R8 have successful cases, so dblVal is the fallback; a
            // case that succeeds with another type needs its own branch here.
            double got = c.type == VT_I4 ? target.lVal : c.type == VT_BOOL ? target.boolVal : target.dblVal;
            EXPECT_DOUBLE_EQ(got, c.value);
        } else {
            EXPECT_EQ(target.vt, VT_EMPTY); // untouched on failure
        }
        VariantClear(&source);
        VariantClear(&target);
    }
    EXPECT_EQ(SysLiveStringCount(), live);
}

TEST(Variant, ConvertingInPlaceFreesTheOldText)
{
    long live = SysLiveStringCount();
    // Source and target are the same variable, so the text has to be read before it is freed and
    // replaced by the number.
    VARIANT value = Text(u"17");
    ASSERT_EQ(VariantChangeType(&value, &value, 0, VT_I4), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 17);
    EXPECT_EQ(SysLiveStringCount(), live);
}

// Lives on the stack: Release lowers the count without deleting.
struct CountedUnknown : IUnknown {
    ULONG references = 1;
    HRESULT QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
};

TEST(Variant, CopyDuplicatesTextAndReferencesInterfaces)
{
    long live = SysLiveStringCount();
    VARIANT source = Text(u"abc");
    VARIANT copy;
    VariantInit(&copy);
    ASSERT_EQ(VariantCopy(&copy, &source), S_OK);
    // Different pointers mean that each VARIANT owns its text and has to free it.
    EXPECT_NE(copy.bstrVal, source.bstrVal);
    EXPECT_EQ(TextOf(copy), u"abc");

    CountedUnknown object;
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    ASSERT_EQ(VariantCopy(&copy, &unknown), S_OK); // frees the copied text first
    EXPECT_EQ(object.references, 2u);
    VariantClear(&copy);
    EXPECT_EQ(object.references, 1u);
    EXPECT_EQ(copy.vt, VT_EMPTY);
    VariantClear(&source);
    EXPECT_EQ(SysLiveStringCount(), live);
}

TEST(Variant, UnconvertibleTypesAreRefused)
{
    CountedUnknown object;
    VARIANT unknown;
    VariantInit(&unknown);
    unknown.vt = VT_UNKNOWN;
    unknown.punkVal = &object;
    VARIANT target;
    VariantInit(&target);
    EXPECT_EQ(VariantChangeType(&target, &unknown, 0, VT_BSTR), DISP_E_TYPEMISMATCH);
    VARIANT number;
    VariantInit(&number);
    number.vt = VT_I4;
    // A VT_I4 source can be converted; it's the requested VT_DISPATCH that is refused, with a code
    // of its own.
    EXPECT_EQ(VariantChangeType(&target, &number, 0, VT_DISPATCH), DISP_E_BADVARTYPE);
}

} // namespace
