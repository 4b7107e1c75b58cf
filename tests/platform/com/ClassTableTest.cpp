/*
 * Drives two pieces of process-wide state: the table of registered class objects and the script
 * and counters behind OleInitialize. A class is registered, looked up and revoked by its cookie
 * while a counting object shows how many references are held. The OLE test resets its state at
 * both ends, so that its call counts start from zero and no script is left for another test.
 */
#include "platform/com/ClassTable.h"

#include <gtest/gtest.h>

namespace {

constexpr CLSID kClass = {0x1234ABCD, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 8}};
constexpr IID kOtherInterface = {0x9999, 0x1, 0x2, {1, 2, 3, 4, 5, 6, 7, 9}};

// Release doesn't delete at zero, so the object can live on the stack and its count stays
// readable.
struct CountedObject : IUnknown {
    ULONG references = 1;
    HRESULT QueryInterface(REFIID iid, void** object) override
    {
        if (!IsEqualIID(iid, IID_IUnknown)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = this;
        AddRef();
        return S_OK;
    }
    ULONG AddRef() override { return ++references; }
    ULONG Release() override { return --references; }
};

TEST(ClassTable, FindsAClassOnlyWhileItIsRegistered)
{
    CountedObject object;
    void* found = nullptr;
    EXPECT_EQ(CoGetClassObject(kClass, CLSCTX_ALL, nullptr, IID_IUnknown, &found), REGDB_E_CLASSNOTREG);

    DWORD cookie = 0;
    ASSERT_EQ(CoRegisterClassObject(kClass, &object, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie), S_OK);
    EXPECT_NE(cookie, 0u);
    EXPECT_EQ(object.references, 2u); // the table's own reference

    ASSERT_EQ(CoGetClassObject(kClass, CLSCTX_ALL, nullptr, IID_IUnknown, &found), S_OK);
    EXPECT_EQ(found, &object);
    EXPECT_EQ(object.references, 3u);
    static_cast<IUnknown*>(found)->Release();
    // A refused query takes no reference: the count is still 2 here, and revoking brings it to 1.
    EXPECT_EQ(CoGetClassObject(kClass, CLSCTX_ALL, nullptr, kOtherInterface, &found), E_NOINTERFACE);
    EXPECT_EQ(found, nullptr);

    EXPECT_EQ(CoRevokeClassObject(cookie), S_OK);
    EXPECT_EQ(object.references, 1u);
    EXPECT_EQ(CoRevokeClassObject(cookie), CO_E_OBJNOTREG);
    EXPECT_EQ(CoGetClassObject(kClass, CLSCTX_ALL, nullptr, IID_IUnknown, &found), REGDB_E_CLASSNOTREG);
}

TEST(OleInitialize, AnswersSFalseWhenAlreadyInitialisedAndTakesScriptedResults)
{
    PlatformCom::ResetOleScript();
    EXPECT_EQ(OleInitialize(nullptr), S_OK);
    EXPECT_EQ(OleInitialize(nullptr), S_FALSE);
    OleUninitialize();
    OleUninitialize();
    PlatformCom::ScriptOleInitializeResults({E_OUTOFMEMORY});
    EXPECT_EQ(OleInitialize(nullptr), E_OUTOFMEMORY);
    EXPECT_EQ(OleInitialize(nullptr), S_OK); // the script is used up
    OleUninitialize();
    // Failed calls count too: S_OK, S_FALSE, E_OUTOFMEMORY and S_OK make four.
    EXPECT_EQ(PlatformCom::OleInitializeCalls(), 4);
    EXPECT_EQ(PlatformCom::OleUninitializeCalls(), 3);
    PlatformCom::ResetOleScript();
}

} // namespace
