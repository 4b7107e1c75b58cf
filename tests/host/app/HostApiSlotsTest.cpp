// The host interfaces that the data files answer sit in the slots their declarations give;
// a miscounted placeholder would shift every slot after it for the module.
#include "host/api/IHOXCommandTargetService.h"
#include "host/api/IKymoChannelSettings.h"
#include "host/api/IKymoCommentSource.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataPart.h"
#include "host/api/IKymoDocument.h"
#include "host/api/IKymoDocumentContainer.h"
#include "host/api/IKymoDocumentLocation.h"
#include "host/api/IKymoDocumentSecurity.h"
#include "support/VtableSlot.h"

#include <gtest/gtest.h>

#include <cstddef>

namespace {

// SlotOf gives a method's index in its interface's table, counted from 0. QueryInterface, AddRef
// and Release take 0 to 2 in a COM interface, so 3 is the first slot left for an interface's own
// methods. With 8-byte pointers slot 52 lies 416 bytes into the table.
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

// A caller built against these declarations uses the index alone. If a method moved, the call
// would still compile and would land on its neighbour, so a changed number here means the module
// has to agree with it.
TEST(HostApiSlots, WhatTheScheduleDocumentCallsSitsInItsDeclaredSlots)
{
    EXPECT_EQ(SlotOf(&IKymoDocument::AddComment), 48u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetCurrentBlock), 4u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetChannelCount), 5u);
    EXPECT_EQ(SlotOf(&IKymoDocument::GetNumberOfChannels), 17u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetChannelTitle), 6u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetBlockEnd), 9u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::ConvertPosition), 60u);
    EXPECT_EQ(SlotOf(&IKymoDataDocument::GetBlockBytes), 77u);
    EXPECT_EQ(SlotOf(&IKymoDocumentContainer::GetFolder), 6u);
    EXPECT_EQ(SlotOf(&IKymoDocumentContainer::FindPart), 25u);
    EXPECT_EQ(SlotOf(&IKymoDocumentLocation::GetFolder), 3u);
    EXPECT_EQ(SlotOf(&IKymoDocumentLocation::GetDefaultFolder), 4u);
    EXPECT_EQ(SlotOf(&IKymoCommentSource::FindComments), 3u);
    // Source, enumerator and item are separate interfaces with a table each, so all three can use
    // slot 3.
    EXPECT_EQ(SlotOf(&IKymoCommentEnumerator::Next), 3u);
    EXPECT_EQ(SlotOf(&IKymoCommentItem::GetComment), 3u);
    EXPECT_EQ(SlotOf(&IKymoDocumentSecurity::GetSecurityState), 5u);
    EXPECT_EQ(SlotOf(&IHOXCommandTargetService::RegisterTarget), 7u);

    // The records passed by address: two 32-bit values each.
    EXPECT_EQ(sizeof(KymoDataPosition), 8u);
    // The size alone would not notice two swapped fields, since it stays 8 either way; the offsets
    // fix their order.
    EXPECT_EQ(offsetof(KymoDataPosition, offset), 0u);
    EXPECT_EQ(offsetof(KymoDataPosition, block), 4u);
    EXPECT_EQ(sizeof(KymoCommentFilter), 8u);
    EXPECT_EQ(offsetof(KymoCommentFilter, endOffset), 0u);
    EXPECT_EQ(offsetof(KymoCommentFilter, kind), 4u);
}

} // namespace
