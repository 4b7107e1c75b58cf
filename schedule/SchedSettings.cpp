/*
 * Fills in the defaults of a new schedule that need a run-time lookup: the summary from the
 * module's resources and the window times with their UTC offset.
 */
#include "schedule/SchedSettings.h"

#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

namespace {

constexpr double kDefaultFrom = 9 * 3600.0; // 09:00
constexpr double kDefaultTo = 17 * 3600.0;  // 17:00

} // namespace

SchedSettings::SchedSettings()
{
    LoadResourceString(mSummary, GetModuleInstance(), kSummaryStringId, true);
    // Both window times carry the offset in force now.
    VYR::LocalTime now;
    now.SetToNow();
    // Seconds after midnight: 32400 here, 61200 for the end.
    mFromTime = VYR::LocalTime(kDefaultFrom, now.mUtcOffset);
    mToTime = VYR::LocalTime(kDefaultTo, now.mUtcOffset);
}
