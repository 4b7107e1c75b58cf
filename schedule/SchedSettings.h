// One complete schedule for one hardware type. A plain value: copies share the strings (copy
// on write), copy the bit set's words and copy the rows one by one.
#pragma once

#include "base/Bitset.h"
#include "base/LocalTime.h"
#include "base/String.h"
#include "controls/TimeUnitsValue.h"
#include "schedule/SchedFileSlot.h"

#include <array>
#include <cstddef>
#include <cstdint>

class SchedSettings {
public:
    static constexpr std::size_t kFileCount = 8;
    // The default summary, unformatted.
    static constexpr unsigned kSummaryStringId = 127;

    SchedSettings();

    VYR::String mSummary; // shown on the status panel
    bool mBaselineOn = false;
    double mBaselineVolts = 3.3;
    TimeUnitsValue mRecordTime{300.0, kTimeUnitMinutes}; // length of one recording
    TimeUnitsValue mEveryTime{3600.0, kTimeUnitMinutes}; // start of one pass to start of the next
    double mGap = 0.0;                                   // pause after each pass of recordings, seconds
    double mCycleSpan = 0.0; // countdown taken when the settings dialog closes with OK, seconds
    bool mFromOn = false;    // record only inside the daily window
    VYR::LocalTime mFromTime;
    VYR::LocalTime mToTime; // later than mFromTime once stored by the dialog, also past midnight
    bool mEveryDay = true;
    std::int32_t mForDays = 1; // days to run when not every day
    // Six one-byte flags, kept in this order by the stored forms.
    bool mAutosave = false;
    bool mAddComments = false;
    bool mForceEndTime = false;
    bool mSingleDocRecording = false;
    bool mTxAlwaysActive = true;
    bool mShowFullPath = false;
    VYR::Bitset mTxBitset;         // transmitter selection of the oldest stored forms
    std::int32_t mSpareValue = -1; // carried through copies and stored forms
    std::array<SchedFileSlot, kFileCount> mFiles;
};

// The stored forms write the six flags as consecutive bytes.
static_assert(offsetof(SchedSettings, mAddComments) == offsetof(SchedSettings, mAutosave) + 1);
static_assert(offsetof(SchedSettings, mForceEndTime) == offsetof(SchedSettings, mAutosave) + 2);
static_assert(offsetof(SchedSettings, mSingleDocRecording) == offsetof(SchedSettings, mAutosave) + 3);
static_assert(offsetof(SchedSettings, mTxAlwaysActive) == offsetof(SchedSettings, mAutosave) + 4);
static_assert(offsetof(SchedSettings, mShowFullPath) == offsetof(SchedSettings, mAutosave) + 5);
