// The host interfaces that the data files answer sit in the slots their declarations give;
// a miscounted placeholder would shift every slot after it for the module.
#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"
#include "host/api/IKymoDocument.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace {

// With the Itanium C++ ABI a pointer to a virtual member function holds 1 + the byte offset of
// its entry in the table.
template <typename Method> std::size_t SlotOf(Method method)
{
    static_assert(sizeof(Method) == 2 * sizeof(std::uintptr_t));
    std::uintptr_t words[2];
    std::memcpy(words, &method, sizeof(words));
    return (words[0] - 1) / sizeof(void*);
}

TEST(HostApiSlots, DataFileOperationsSitInTheirDeclaredSlots)
{
    EXPECT_EQ(SlotOf(&IKymoDocument::GetChannelSettings), 52u);
    EXPECT_EQ(SlotOf(&IKymoDocument::GetRecordingControl), 50u);
    EXPECT_EQ(SlotOf(&IKymoDataPart::GetSampleInterval), 19u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetChannelSampleInterval), 20u);
    EXPECT_EQ(SlotOf(&IKymoDataInput::CheckSampling), 3u);
    EXPECT_EQ(SlotOf(&IKymoChannelSettings::GetChannelCount), 3u);
    EXPECT_EQ(SlotOf(&IKymoChannelSettings::IsChannelOn), 4u);
}

} // namespace
