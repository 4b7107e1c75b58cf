// ComPtr keeps the reference rules of IUnknown: every reference it takes it gives back once.
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

namespace {

constexpr IID kIID_ICounted = {0x5d1c4a10, 0x2b7e, 0x4f21, {0x9a, 0x41, 0x11, 0x52, 0x6c, 0x0e, 0x3d, 0x77}};

struct ICounted : IUnknown {
    virtual int STDMETHODCALLTYPE Value() = 0; // 3
};

// Lives on the stack with a count that Release lowers without deleting, so each test can read
// references after its pointers are gone.
class Counted final : public ICounted {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** object) override
    {
        if (object == nullptr)
            return E_POINTER;
        *object = nullptr;
        // The caller's pointer is already null here, so a refused interface leaves no stale value
        // behind.
        if (iid != IID_IUnknown && iid != kIID_ICounted)
            return E_NOINTERFACE;
        *object = static_cast<ICounted*>(this);
        AddRef();
        return S_OK;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    int STDMETHODCALLTYPE Value() override { return 7; }

    ULONG references = 1; // the test's own
};

TEST(ComPtr, AdoptTakesOverAndShareAddsOneReference)
{
    Counted object;
    {
        ComPtr<ICounted> shared = ComPtr<ICounted>::Share(&object);
        EXPECT_EQ(object.references, 2u);
        object.AddRef();
        // Adopt takes the reference added just above without another AddRef, so the count stays 3:
        // the test's, shared's and adopted's. The end of the scope gives back two.
        ComPtr<ICounted> adopted = ComPtr<ICounted>::Adopt(&object);
        EXPECT_EQ(object.references, 3u);
        EXPECT_EQ(adopted->Value(), 7);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, CopiesMovesAndAssignmentsBalanceTheirReferences)
{
    Counted object;
    {
        ComPtr<ICounted> first = ComPtr<ICounted>::Share(&object);
        ComPtr<ICounted> copy = first;
        EXPECT_EQ(object.references, 3u);
        // The move hands over the reference and empties the source, so the count doesn't change.
        ComPtr<ICounted> moved = std::move(copy);
        EXPECT_FALSE(copy);
        EXPECT_EQ(object.references, 3u);
        // Both sides already hold the same object: one reference is taken and one given back, and
        // 3 stays 3.
        first = moved;
        EXPECT_EQ(object.references, 3u);
        first = nullptr;
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

TEST(ComPtr, OutReleasesWhatItHeldAndKeepsTheCalleesReference)
{
    Counted object;
    ComPtr<ICounted> pointer = ComPtr<ICounted>::Share(&object);
    // Out gives up the held reference before exposing the slot, as a callee overwrites it with a
    // pointer it has already counted.
    ICounted** out = pointer.Out();
    EXPECT_EQ(object.references, 1u);
    object.AddRef(); // what a callee does before it hands the pointer out
    *out = &object;
    EXPECT_EQ(pointer.Get(), &object);
    // Detach empties the pointer without a Release, so the reference now belongs to the test,
    // which must release it itself.
    ICounted* detached = pointer.Detach();
    EXPECT_FALSE(pointer);
    EXPECT_EQ(object.references, 2u);
    detached->Release();
}

TEST(ComPtr, QueryAsAnswersNullForNullObjectsAndRefusedInterfaces)
{
    Counted object;
    EXPECT_FALSE(QueryAs<ICounted>(nullptr, kIID_ICounted));
    constexpr IID other = {0x1, 0x2, 0x3, {0, 0, 0, 0, 0, 0, 0, 4}};
    EXPECT_FALSE(QueryAs<ICounted>(&object, other));
    EXPECT_EQ(object.references, 1u);
    {
        ComPtr<ICounted> asked = QueryAs<ICounted>(&object, kIID_ICounted);
        ASSERT_TRUE(asked);
        EXPECT_EQ(object.references, 2u);
    }
    EXPECT_EQ(object.references, 1u);
}

} // namespace
