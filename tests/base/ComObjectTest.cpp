/*
 * Small sample classes exercise the reference counting bases: one that deletes its object at the
 * last Release, one that never does, and a root with a count and a lock. Destructors report
 * through a bool owned by the test, so that deletion can be seen after the object is gone. The
 * bool must therefore outlive the object.
 */
#include "base/CComObjectRoot.h"
#include "base/NoDeleteUnknownImp1.h"
#include "base/SimpleUnknownImp1.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

inline constexpr IID IID_ISample = {0x1B0C4F70, 0x5D2E, 0x4A61, {0x90, 0x3A, 0x2C, 0x7E, 0x41, 0x55, 0x0B, 0x19}};
inline constexpr IID IID_IOther = {0x1B0C4F71, 0x5D2E, 0x4A61, {0x90, 0x3A, 0x2C, 0x7E, 0x41, 0x55, 0x0B, 0x19}};

struct ISample : IUnknown {
    virtual LONG STDMETHODCALLTYPE Value() = 0; // 3

protected:
    // Protected and not virtual: nobody can delete through the interface, and no destructor slot
    // joins the vtable.
    ~ISample() = default;
};

} // namespace

// A specialisation has to stand in a namespace enclosing the primary template, so the unnamed
// namespace is closed around it. It must also come before the first use that instantiates it.
template <> struct InterfaceId<ISample> {
    static constexpr const IID& value = IID_ISample;
};

namespace {

class Sample : public SimpleUnknownImp1<ISample, 0> {
public:
    explicit Sample(bool& destroyed) : mDestroyed(destroyed) {}
    ~Sample() override { mDestroyed = true; }
    LONG STDMETHODCALLTYPE Value() override { return 7; }

private:
    bool& mDestroyed;
};

class Owned : public NoDeleteUnknownImp1<ISample> {
public:
    LONG STDMETHODCALLTYPE Value() override { return 8; }
};

// Pins the object's layout: the count is expected 8 bytes in, right behind a 64-bit vtable
// pointer.
LONG CountAtOffset8(const ISample* object)
{
    return *reinterpret_cast<const LONG*>(reinterpret_cast<const std::byte*>(object) + 8);
}

TEST(SimpleUnknownImp1, AnswersItsInterfaceAndIUnknownWithAReference)
{
    bool destroyed = false;
    ISample* sample = new Sample(destroyed);
    sample->AddRef();
    for (const IID* iid : {&IID_IUnknown, &IID_ISample}) {
        void* object = nullptr;
        ASSERT_EQ(sample->QueryInterface(*iid, &object), S_OK);
        EXPECT_EQ(object, sample);
    }
    // A new object starts at 0: one AddRef and two successful queries make 3.
    EXPECT_EQ(CountAtOffset8(sample), 3);
    EXPECT_EQ(sample->Release(), 2u);
    EXPECT_EQ(sample->Release(), 1u);
    EXPECT_FALSE(destroyed);
    EXPECT_EQ(sample->Release(), 0u);
    EXPECT_TRUE(destroyed);
}

TEST(SimpleUnknownImp1, RefusesOtherInterfacesAndNullOutPointers)
{
    bool destroyed = false;
    ISample* sample = new Sample(destroyed);
    sample->AddRef();
    // Starts non-null, so that the check below proves the refusal cleared it.
    void* object = sample;
    EXPECT_EQ(sample->QueryInterface(IID_IOther, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(sample->QueryInterface(IID_ISample, nullptr), E_POINTER);
    EXPECT_EQ(CountAtOffset8(sample), 1);
    sample->Release();
    EXPECT_TRUE(destroyed);
}

TEST(NoDeleteUnknownImp1, CountsNothingAndSurvives)
{
    Owned owned;
    ISample* sample = &owned;
    EXPECT_EQ(sample->AddRef(), 1u);
    EXPECT_EQ(sample->Release(), 1u);
    // One Release more than there were AddRefs; a counted object would be gone by now.
    EXPECT_EQ(sample->Release(), 1u);
    void* object = nullptr;
    EXPECT_EQ(sample->QueryInterface(IID_ISample, &object), S_OK);
    EXPECT_EQ(object, sample);
    EXPECT_EQ(sample->Value(), 8);
}

class Rooted : public VYR::CComObjectRoot {
public:
    explicit Rooted(bool& destroyed) : mDestroyed(destroyed) {}
    ~Rooted() override { mDestroyed = true; }

private:
    bool& mDestroyed;
};

TEST(CComObjectRoot, CountsLocksRecursivelyAndDestroysThroughTheRoot)
{
    bool destroyed = false;
    VYR::CComObjectRoot* root = new Rooted(destroyed);
    EXPECT_EQ(root->InternalAddRef(), 1u);
    EXPECT_EQ(root->InternalAddRef(), 2u);
    EXPECT_EQ(root->InternalRelease(), 1u);
    root->Lock();
    root->Lock();
    root->Unlock();
    root->Unlock();
    // The count is still 1: deletion here is explicit and needs the root's virtual destructor to
    // reach Rooted.
    delete root;
    EXPECT_TRUE(destroyed);
}

} // namespace
