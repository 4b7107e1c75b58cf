/*
 * Checks the registry through which class objects and services are kept and found, with attention
 * to reference counts. A counting class object on the stack shows when the registry takes a
 * reference and when it gives one back. Registered objects stay in order until they are released
 * together or the registry itself goes away; services are instead added and removed one by one
 * under a number. Because the registry is declared before the objects in several tests, it
 * outlives them, so they must be taken out before the test ends.
 */
#include "host/framework/HOXClassRegistry.h"
#include "platform/com/ComPtr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A class object that counts the references held on it.
class CountedClassObject final : public IHOXClassObject {
public:
    explicit CountedClassObject(LONG classId) : mClassId(classId) {}
    ~CountedClassObject() = default;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Does not delete at 0, since the objects are locals; a test can therefore still read the
    // count after the registry has let go.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }
    LONG STDMETHODCALLTYPE GetClassId() override { return mClassId; }
    const GUID* STDMETHODCALLTYPE GetCLSID() override { return &GUID_NULL; }
    HRESULT STDMETHODCALLTYPE GetName(BSTR* name) override
    {
        *name = nullptr;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE IsClass(const GUID*) override { return S_FALSE; }

    ULONG references = 0;

private:
    LONG mClassId;
};

TEST(HOXClassRegistry, KeepsRegisteredObjectsInOrderWithAReferenceEach)
{
    auto registry = ComPtr<Hox::HOXClassRegistry>::Adopt(Hox::HOXClassRegistry::Create());
    CountedClassObject first(1 << 16), second(2 << 16);

    ASSERT_EQ(registry->RegisterClassObject(&first), S_OK);
    ASSERT_EQ(registry->RegisterClassObject(&second), S_OK);
    // The same object again is kept once.
    ASSERT_EQ(registry->RegisterClassObject(&first), S_OK);

    EXPECT_EQ(registry->RegisteredClassObjects(), (std::vector<IHOXClassObject*>{&first, &second}));
    EXPECT_EQ(first.references, 1u);
    EXPECT_EQ(second.references, 1u);

    // Must come before the end of the test: locals are destroyed in reverse order, so the registry
    // goes after both objects and would otherwise still hold them.
    registry->ReleaseClassObjects();
    EXPECT_TRUE(registry->RegisteredClassObjects().empty());
    EXPECT_EQ(first.references, 0u);
    EXPECT_EQ(second.references, 0u);
}

TEST(HOXClassRegistry, LastReleaseLetsGoOfTheKeptObjects)
{
    CountedClassObject kept(1 << 16);
    Hox::HOXClassRegistry* registry = Hox::HOXClassRegistry::Create();
    registry->RegisterClassObject(&kept);
    // Create already gave one reference, so the registry now has two. The first Release leaves it
    // alive with its object, and the second ends it and returns the kept object's reference.
    registry->AddRef();

    registry->Release();
    EXPECT_EQ(kept.references, 1u);
    registry->Release();
    EXPECT_EQ(kept.references, 0u);
}

TEST(HOXClassRegistry, RefusesNullAndKnowsNoClassesYet)
{
    auto registry = ComPtr<Hox::HOXClassRegistry>::Adopt(Hox::HOXClassRegistry::Create());
    EXPECT_EQ(registry->RegisterClassObject(nullptr), E_POINTER);
    EXPECT_TRUE(registry->RegisteredClassObjects().empty());

    void* object = reinterpret_cast<void*>(1);
    // A lookup by number and a creation by class id fail with the same code, and both clear the
    // output.
    EXPECT_EQ(registry->GetClassObject(0x80000007, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry->CreateInstance(nullptr, 1 << 16, IID_IUnknown, &object), CLASS_E_CLASSNOTAVAILABLE);
    EXPECT_EQ(object, nullptr);
}

TEST(HOXClassRegistry, AnswersItsOwnInterfacesOnly)
{
    auto registry = ComPtr<Hox::HOXClassRegistry>::Adopt(Hox::HOXClassRegistry::Create());
    void* object = nullptr;
    ASSERT_EQ(registry->QueryInterface(IID_IHOXClassRegistry, &object), S_OK);
    EXPECT_EQ(object, static_cast<IHOXClassRegistry*>(registry.Get()));
    // Gives back the reference that QueryInterface added; the ComPtr still has its own.
    registry->Release();

    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(registry->QueryInterface(IID_IHOXClassObject, &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
}

} // namespace

namespace {

TEST(HOXClassRegistry, GivesBackAServiceOnlyToWhoOfferedIt)
{
    auto registry = ComPtr<Hox::HOXClassRegistry>::Adopt(Hox::HOXClassRegistry::Create());
    // Both objects report the same class id, so a removal can tell them apart only by their
    // address.
    CountedClassObject offered(7 << 16), other(7 << 16);
    registry->AddService(7 << 16, &offered);
    EXPECT_EQ(offered.references, 1u);

    registry->RemoveService(7 << 16, &other); // not the one offered under the number
    // The right object under the wrong number leaves the entry alone too, so number and object
    // must both match.
    registry->RemoveService(8 << 16, &offered);
    EXPECT_EQ(offered.references, 1u);

    registry->RemoveService(7 << 16, &offered);
    EXPECT_EQ(offered.references, 0u);
    void* found = nullptr;
    EXPECT_EQ(registry->GetClassObject(7 << 16, IID_IUnknown, &found), CLASS_E_CLASSNOTAVAILABLE);
    // The number is free for the next host.
    registry->AddService(7 << 16, &other);
    EXPECT_EQ(other.references, 1u);
    // Taken out again because the object is destroyed before the registry.
    registry->RemoveService(7 << 16, &other);
}

} // namespace
