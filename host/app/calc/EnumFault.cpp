/*
 * Holds the single table that ties each breakable rule to its name and description; the lookup by
 * name searches that same table, so a listing and the lookup always agree.
 */
#include "host/app/calc/EnumFault.h"

namespace Kymorex::Calc {

const std::vector<EnumFaultName>& EnumFaultNames()
{
    // Built on the first call and kept until the program ends, so callers may hold the reference
    // and the lookup may run repeatedly without building it again.
    static const std::vector<EnumFaultName> names = {
        {EnumFault::BadResult, "bad-result", "Next answers a success code other than S_OK and S_FALSE"},
        {EnumFault::FalseBeforeEnd, "false-before-end", "S_FALSE before the record's end"},
        {EnumFault::PastEndTick, "past-end-tick", "a next unexamined tick past the end tick"},
        {EnumFault::ShortBuffer, "short-buffer", "fewer events than the buffer holds before the end tick"},
        {EnumFault::NeverEnds, "never-ends", "never kRecordEndOffset at the record's end"},
        {EnumFault::OkAtEnd, "ok-at-end", "S_OK instead of S_FALSE at the record's end"},
        {EnumFault::WrongEndOffset, "wrong-end-offset", "S_FALSE at the record's end without kRecordEndOffset"},
        {EnumFault::LostEventAfterReposition, "lost-event-after-reposition",
         "the first event after a reposition is lost"},
        {EnumFault::OffsetAfterReposition, "offset-after-reposition",
         "events after a reposition lie a quarter tick late"},
        {EnumFault::OnlineDiffers, "online-differs", "online values differ from offline ones"},
        {EnumFault::OnlineLosesLast, "online-loses-last", "online the last events of a record are lost"},
        {EnumFault::PositionOffByOne, "position-off-by-one", "GetPosition one past the position set"},
    };
    return names;
}

// The match is exact and case-sensitive: "ok-at-end" gives OkAtEnd, while "OK-at-end" gives
// nothing. EnumFault::None has no row, so "none" gives nothing too.
std::optional<EnumFault> EnumFaultFromName(std::string_view name)
{
    for (const EnumFaultName& known : EnumFaultNames()) {
        if (known.name == name)
            return known.fault;
    }
    return std::nullopt;
}

} // namespace Kymorex::Calc
