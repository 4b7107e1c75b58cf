// Message ids from VARIANTs, and the XVYR that a failed conversion raises.
#include "hostclient/MessageIdFromVariant.h"

#include "base/String.h"
#include "base/XVYR.h"
#include "host/api/IMessageFactory.h"
#include "platform/com/Bstr.h"
#include "platform/win32/WideChar.h"

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

using VYR::String;

namespace {

// Knows one id per name and records what it was asked.
class FakeMessageFactory final : public IMessageFactory {
public:
    // A fixed count of 1 lets the fake live as a plain fixture member: Release deletes nothing.
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
    ULONG STDMETHODCALLTYPE AddRef() override { return 1; }
    ULONG STDMETHODCALLTYPE Release() override { return 1; }
    HRESULT STDMETHODCALLTYPE GetClassNumber(REFGUID, WORD*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RegisterMessageClass(LONG, IMsgIdMessageClassObject*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Reserved5() override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMessageName(LONG, DWORD, IVYRString**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetMessageId(LONG reserved, IVYRString* name, DWORD* id) override
    {
        // Both arguments are recorded before the lookup, so an unknown name can still be checked
        // afterwards.
        lastReserved = reserved;
        lastName = name->GetText();
        if (lastName == u"OpenRecurraPanel") {
            *id = 0x80120001;
            return S_OK;
        }
        if (lastName == u"42") {
            *id = 0x80120042;
            return S_OK;
        }
        return E_INVALIDARG; // unknown: leaves the id alone
    }

    // The lookups are expected to pass 0, so a value still at -1 shows that GetMessageId was not
    // called.
    LONG lastReserved = -1;
    std::u16string lastName;
};

// The returned VARIANT owns the new BSTR, so the caller has to pass it to VariantClear.
VARIANT Text(const OLECHAR* text)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_BSTR;
    value.bstrVal = SysAllocString(text);
    return value;
}

VARIANT Integer(LONG number)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_I4;
    value.lVal = number;
    return value;
}

class StringMessageIdTest : public testing::Test {
protected:
    // The count is compared with its value at the start, not with zero, so strings that were
    // already alive do not matter.
    void SetUp() override { liveAtStart_ = SysLiveStringCount(); }
    void TearDown() override { EXPECT_EQ(SysLiveStringCount(), liveAtStart_) << "BSTR leaked"; }

    FakeMessageFactory factory_;

private:
    long liveAtStart_ = 0;
};

TEST_F(StringMessageIdTest, NamesAndConvertedValuesAreLookedUp)
{
    // The fake leaves the id alone for an unknown name, so the 0 expected there must come from
    // MessageIdFromVariant itself.
    const struct {
        const char* name;
        VARIANT value;
        const char16_t* asked;
        DWORD id;
    } cases[] = {
        {"text", Text(u"OpenRecurraPanel"), u"OpenRecurraPanel", 0x80120001},
        {"number as text", Integer(42), u"42", 0x80120042},
        {"unknown name", Text(u"NoSuchMessage"), u"NoSuchMessage", 0},
    };
    // The loop variable is a copy that shares its BSTR with the array element. Clearing the copy
    // frees that string, so the element must not be used again.
    for (auto c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VYR::MessageIdFromVariant(c.value, &factory_), c.id);
        EXPECT_EQ(factory_.lastName, c.asked);
        EXPECT_EQ(factory_.lastReserved, 0);
        VariantClear(&c.value);
    }
}

TEST_F(StringMessageIdTest, AValueWithoutATextFormThrowsXVYRWithTheConversionCode)
{
    VARIANT value;
    VariantInit(&value);
    value.vt = VT_UNKNOWN;
    try {
        VYR::MessageIdFromVariant(value, &factory_);
        // FAIL returns from the test, so the check after the catch block is skipped when nothing
        // was thrown.
        FAIL() << "no exception";
    } catch (const XVYR& error) {
        EXPECT_EQ(error.GetCode(), DISP_E_TYPEMISMATCH);
    }
    EXPECT_EQ(factory_.lastReserved, -1); // never asked
}

TEST(XVYRMinimalTest, MessageExceptionKeepsItsTextAndCode)
{
    static_assert(noexcept(std::declval<const XVYR&>().what()));
    // The accented letter is one UTF-16 unit and must come out of what() as the single byte E9;
    // UTF-8 would give the two bytes C3 A9.
    String message(u"Error calling X \u00E9");
    XVYR error(message);
    EXPECT_EQ(error.GetCode(), MakeHResult(0xA0048210u));
    EXPECT_EQ(error.GetMessage().Interface(), message.Interface()); // shared, not copied
    EXPECT_STREQ(error.what(), "Error calling X \xE9");

    XVYR copy(error);
    EXPECT_STREQ(copy.what(), "Error calling X \xE9");
    // EXPECT_EQ on two char pointers compares addresses, so equal text in a second buffer would
    // fail here.
    EXPECT_EQ(copy.what(), error.what()); // the precomputed text is shared as well
    EXPECT_EQ(XVYR(E_FAIL).GetCode(), E_FAIL);
}

} // namespace
