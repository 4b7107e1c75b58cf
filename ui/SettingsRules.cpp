/*
 * Holds the schedule's arithmetic and its two judgements, with no state and no access to controls.
 * Check feeds the live display: it goes through the rules in order, records which marker to show
 * for each time and decides whether saving is allowed. Accepts gives only a yes or no for the
 * times and stops at the first broken rule. Both build on the same helpers, so a changed formula
 * affects both.
 */
#include "ui/SettingsRules.h"

#include <algorithm>
#include <cmath>

namespace KymoRecurra {

namespace SettingsRules {

namespace {

constexpr double kWholeTolerance = 1e-9;

} // namespace

bool EndsNextDay(int fromHour, int fromMinute, int toHour, int toMinute)
{
    return toHour < fromHour || (toHour == fromHour && toMinute <= fromMinute);
}

int WindowMinutes(int fromHour, int fromMinute, int toHour, int toMinute)
{
    // From 22:00 to 06:00 gives 360 - 1320 = -960, and the added day makes it 480. Equal times
    // give 0 and so 1440.
    const int length = (toHour * 60 + toMinute) - (fromHour * 60 + fromMinute);
    return EndsNextDay(fromHour, fromMinute, toHour, toMinute) ? length + kMinutesPerDay : length;
}

double LongestRecording(double everySeconds, int selected)
{
    // 3600 s shared by 3 files gives 20 minutes, so 1200 s. With 0 or 1 selected the whole period
    // counts, which also avoids dividing by zero.
    const double perFile = selected > 1 ? everySeconds / 60.0 / selected : everySeconds / 60.0;
    return std::max(1.0, perFile) * 60.0;
}

double NeededEverySeconds(const Schedule& schedule)
{
    const double perRecording =
        schedule.pod ? schedule.recordSeconds + kWakeUpSeconds : schedule.recordSeconds;
    return perRecording * schedule.selected;
}

bool IsWholeSeconds(double seconds)
{
    return std::fabs(seconds - std::floor(seconds)) <= kWholeTolerance;
}

Findings Check(const Schedule& schedule)
{
    Findings found;
    const double r = schedule.recordSeconds;
    const double e = schedule.everySeconds;
    bool save = schedule.selected > 0;
    bool clean = true;
    // Exactly 30 s is refused too.
    if (schedule.pod && schedule.forceEndTime && !(r > kWakeUpSeconds)) {
        found.record = RecordMarker::kTooShortForWakeUp;
        clean = false;
        save = false;
    }
    const double needed = NeededEverySeconds(schedule);
    if (needed > e) {
        found.every = EveryMarker::kTooShort;
        found.neededEvery = needed;
        clean = false;
        save = false;
    }
    // Each of these also trips the rule above once a file is selected, whose marker explains it.
    if (r > e || r * schedule.selected > e || r > LongestRecording(e, schedule.selected))
        save = false;
    // Only looked at when the rules above found nothing, so it cannot replace the wake-up marker.
    if (schedule.fromOn && clean && r / 60.0 > schedule.windowMinutes) {
        found.record = RecordMarker::kTooLongForWindow;
        save = false;
    }
    // The whole-second tests come last and win over any earlier finding for the same marker.
    if (!IsWholeSeconds(r)) {
        found.record = RecordMarker::kNotWhole;
        save = false;
    }
    if (!IsWholeSeconds(e)) {
        found.every = EveryMarker::kNotWhole;
        save = false;
    }
    found.saveAllowed = save;
    return found;
}

// Unlike Check, it does not refuse an empty selection.
bool Accepts(const Schedule& schedule)
{
    const double r = schedule.recordSeconds;
    const double e = schedule.everySeconds;
    if (schedule.fromOn && r / 60.0 > schedule.windowMinutes)
        return false;
    if (r * schedule.selected > e || r > LongestRecording(e, schedule.selected))
        return false;
    if (!IsWholeSeconds(r) || !IsWholeSeconds(e))
        return false;
    if (schedule.pod && schedule.forceEndTime && !(r > kWakeUpSeconds))
        return false;
    // Without the pod the needed time is just r * selected, which was compared above.
    return !(schedule.pod && NeededEverySeconds(schedule) > e);
}

} // namespace SettingsRules

} // namespace KymoRecurra
