#include "schedule/SchedSettings.h"

#include "hostclient/LoadResourceString.h"
#include "hostclient/ModuleInstance.h"

#include <cstddef>

// The stored forms write these flags as consecutive bytes.
static_assert(offsetof(SchedSettings, mAddComments) == offsetof(SchedSettings, mAutosave) + 1);
static_assert(offsetof(SchedSettings, mForceEndTime) == offsetof(SchedSettings, mAutosave) + 2);
static_assert(offsetof(SchedSettings, mSingleDocRecording) == offsetof(SchedSettings, mAutosave) + 3);
static_assert(offsetof(SchedSettings, mTxAlwaysActive) == offsetof(SchedSettings, mAutosave) + 4);
static_assert(offsetof(SchedSettings, mShowFullPath) == offsetof(SchedSettings, mAutosave) + 5);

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
    mFromTime = VYR::LocalTime(kDefaultFrom, now.mUtcOffset);
    mToTime = VYR::LocalTime(kDefaultTo, now.mUtcOffset);
}
