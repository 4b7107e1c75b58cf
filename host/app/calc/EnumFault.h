// Ways to break the engine's event enumerators on purpose, so that a test can show that the
// checks of an enumerator's rules see a host that breaks them. Each fault breaks one rule and
// leaves the rest as they are.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace Kymorex::Calc {

enum class EnumFault {
    None,
    BadResult,               // Next answers 2, a success code other than S_OK and S_FALSE
    FalseBeforeEnd,          // S_FALSE before the record's end, for every call
    PastEndTick,             // the next unexamined tick one past the end tick or the data
    ShortBuffer,             // stops half way to the end tick with room left in the buffer
    NeverEnds,               // at the record's end S_OK and the record's length, never kRecordEndOffset
    OkAtEnd,                 // S_OK with kRecordEndOffset at the record's end
    WrongEndOffset,          // S_FALSE at the record's end with the record's length as position
    LostEventAfterReposition, // the first event after a reposition is lost
    OffsetAfterReposition,   // events after a reposition lie a quarter tick late
    OnlineDiffers,           // once it waited for data, its values are 1% high
    OnlineLosesLast,         // once it waited for data, the events settled at the record's end are lost
    PositionOffByOne,        // GetPosition answers one past the position set
};

struct EnumFaultName {
    EnumFault fault;
    std::string_view name;
    std::string_view description;
};

// Every fault but None, with the name a command line gives it.
const std::vector<EnumFaultName>& EnumFaultNames();
std::optional<EnumFault> EnumFaultFromName(std::string_view name);

} // namespace Kymorex::Calc
