// The rules that a schedule of the settings dialog must keep, apart from the controls: every
// "every" period each of the n selected data files is recorded once, one after the other, for
// the recording time; with the pod each recording is preceded by about 30 s in which its
// transmitter wakes.
#pragma once

namespace KymoRecurra {

namespace SettingsRules {

inline constexpr double kWakeUpSeconds = 30.0;
inline constexpr int kMinutesPerDay = 1440;

// What the rules look at.
struct Schedule {
    double recordSeconds = 0.0; // R
    double everySeconds = 0.0;  // E
    int selected = 0;           // n
    bool pod = false;
    bool forceEndTime = false;
    bool fromOn = false;
    int windowMinutes = kMinutesPerDay; // W
};

// The window's end is on the next day: To not after From (equal times make a whole day).
bool EndsNextDay(int fromHour, int fromMinute, int toHour, int toMinute);
// W: the window's length in minutes, 1 to 1440.
int WindowMinutes(int fromHour, int fromMinute, int toHour, int toMinute);
// M: the longest recording that lets every selected file be recorded once per period, never
// below one minute.
double LongestRecording(double everySeconds, int selected);
// B: what one period must hold, wake-ups included.
double NeededEverySeconds(const Schedule& schedule);
bool IsWholeSeconds(double seconds);

// What the live check shows.
enum class RecordMarker { kNone, kTooShortForWakeUp, kTooLongForWindow, kNotWhole };
enum class EveryMarker { kNone, kTooShort, kNotWhole };
struct Findings {
    RecordMarker record = RecordMarker::kNone;
    EveryMarker every = EveryMarker::kNone;
    double neededEvery = 0.0; // B, for kTooShort
    bool saveAllowed = false; // a complete schedule that can run
};
// The later finding of a marker replaces an earlier one, as the markers show them.
Findings Check(const Schedule& schedule);

// Whether OK may take the schedule as far as the times go (the checks after the controls' own).
bool Accepts(const Schedule& schedule);

} // namespace SettingsRules

} // namespace KymoRecurra
