/*
 * Checks a file descriptor through its COM interface alone, from the first QueryInterface to the
 * Release that deletes it, while the reference count of a shared extension string shows who holds
 * it at each point.
 */
#include "hostclient/HOXFileDescriptor.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Notes its end, so the test can see the last Release delete it.
class Descriptor final : public HOXFileDescriptor {
public:
    Descriptor(bool& deleted, const VYR::String& extension)
        : HOXFileDescriptor(0x01230002, extension, u"Recurra Settings File", 32, 0), mDeleted(deleted)
    {
    }
    ~Descriptor() override { mDeleted = true; }

private:
    // Refers to a flag of the test, which has to outlive the descriptor because the destructor
    // writes to it.
    bool& mDeleted;
};

TEST(HOXFileDescriptor, HandsOutItsValuesAndGoesWithItsLastReference)
{
    bool deleted = false;
    const VYR::String extension(u"vyrsched");
    auto* descriptor = new Descriptor(deleted, extension);

    IDocFileDescr* file = nullptr;
    // This takes the first counted reference: new leaves the count at 0, which is why the single
    // Release at the end returns 0 and deletes.
    ASSERT_EQ(descriptor->QueryInterface(IID_IDocFileDescr, reinterpret_cast<void**>(&file)), S_OK);
    IUnknown* other = nullptr;
    EXPECT_EQ(file->QueryInterface(IID_IVYRString, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
    EXPECT_EQ(other, nullptr);

    // The caller gets its own reference to the very string.
    IVYRString* text = nullptr;
    ASSERT_EQ(file->GetExtension(&text), S_OK);
    EXPECT_EQ(text, extension.Interface());
    EXPECT_EQ(extension.Rep()->refCount, 3); // this test's, the descriptor's, the caller's
    text->Release();
    ASSERT_EQ(file->GetTypeName(&text), S_OK);
    EXPECT_EQ(std::u16string(text->GetText()), u"Recurra Settings File");
    text->Release();

    LONG value = -1;
    EXPECT_EQ(file->GetTypeId(&value), S_OK);
    EXPECT_EQ(value, 0x01230002);
    EXPECT_EQ(file->GetFlags(&value), S_OK);
    EXPECT_EQ(value, 32);
    EXPECT_EQ(file->GetValue(&value), S_OK);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(file->GetFlags(nullptr), E_POINTER);

    EXPECT_EQ(file->Release(), 0u);
    EXPECT_TRUE(deleted);
    // The caller's reference went with text, and the descriptor's goes with its destructor, so 3
    // falls back to 1.
    EXPECT_EQ(extension.Rep()->refCount, 1);
}

} // namespace
