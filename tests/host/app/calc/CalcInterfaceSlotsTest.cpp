// The interfaces of records from data sources and of the calculation engine sit in the slots
// their declarations give: the module calls them by slot, and a miscounted placeholder would
// shift every slot after it.
#include "host/api/IEnumClass.h"
#include "host/api/IEnumFloatEx.h"
#include "host/api/IEventEnum.h"
#include "host/api/IHOXObjectFactory.h"
#include "host/api/IKymoCalcEnum.h"
#include "host/api/IKymoChannelReader.h"
#include "host/api/IKymoDataDocument.h"
#include "host/api/IKymoDataDocumentFactory.h"
#include "host/api/IKymoDataInput.h"
#include "host/api/IKymoDataSource.h"
#include "host/api/IUnitName.h"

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

struct Slot {
    const char* name;
    std::size_t actual;
    std::size_t declared;
};

// clang-format off
#define SLOT(type, operation, number) Slot{#type "::" #operation, SlotOf(&type::operation), number}
// clang-format on

TEST(CalcInterfaces, OperationsSitInTheirDeclaredSlots)
{
    const Slot slots[] = {
        SLOT(IEnumFloatEx, Clone, 3),
        SLOT(IEnumFloatEx, Skip, 4),
        SLOT(IEnumFloatEx, GetPosition, 5),
        SLOT(IEnumFloatEx, IsAtEnd, 6),
        SLOT(IEnumFloatEx, GetRateRatio, 7),
        SLOT(IEnumFloatEx, Next, 8),
        SLOT(IVYRChannelDataSource, GetChannelData, 4),
        SLOT(IVYRChannelDataSource, GetRecordLength, 6),
        SLOT(IVYRChannelDataSource, GetTickCount, 7),
        SLOT(IKymoDataSource, SetChannels, 8),
        SLOT(IKymoDataSource, SetChannelRangeCodes, 11),
        SLOT(IKymoDataSource, SetStartParameter, 12),
        SLOT(IKymoDataInput, PrepareInput, 4),
        SLOT(IKymoDataInput, StartRecord, 5),
        SLOT(IKymoDataInput, AddTicks, 6),
        SLOT(IKymoDataInput, StopInput, 7),
        SLOT(IKymoDataInput, FinishRecord, 8),
        SLOT(IKymoDataInput, SetupChannel, 14),
        SLOT(IKymoDataDocument, GetRecordEnd, 10),
        SLOT(IKymoDataDocument, GetTickInterval, 19),
        SLOT(IKymoDataDocument, GetChannelSampleInterval, 20),
        SLOT(IKymoDataDocument, GetChannelData, 32),
        SLOT(IKymoDataDocument, GetRunningTick, 44),
        SLOT(IKymoDataDocument, FindPosition, 45),
        SLOT(IKymoDataDocument, GetChannelReader, 46),
        SLOT(IKymoDataDocument, ConvertPosition, 60),
        SLOT(IKymoChannelReader, GetData, 3),
        SLOT(IKymoDataDocumentFactory, CreateDocument, 7),
        SLOT(IEnumClass, CreateEnum, 11),
        SLOT(IKymoCalcEnum, SetExpression, 5),
        SLOT(IKymoCalcEnum, SetSources, 8),
        SLOT(IKymoCalcEnum, SetPosition, 9),
        SLOT(IKymoCalcEnum, DetachSources, 10),
        SLOT(IEventEnum, Next, 3),
        SLOT(IEventEnum, Skip, 4),
        SLOT(IEventEnum, GetPosition, 5),
        SLOT(IEventEnum, Reset, 6),
        SLOT(IEventEnum, Clone, 7),
        SLOT(IHOXObjectFactory, CreateScaledUnit, 3),
        SLOT(IHOXObjectFactory, CreateUnitName, 17),
        SLOT(IUnitName, GetText, 3),
        SLOT(IUnitName, GetPrefix, 4),
    };
    for (const Slot& slot : slots)
        EXPECT_EQ(slot.actual, slot.declared) << slot.name;
}

} // namespace
