// What happened in the host, in clock order, for people to read after an unattended run:
// recordings starting and ending, comments, saves, host commands disabled and enabled, and
// message boxes with their text. Each entry carries the local time at which it happened.
#pragma once

#include "platform/win32/Clock.h"

#include <cstddef>
#include <mutex>
#include <string>
#include <vector>

namespace Kymorex {

struct TimelineEntry {
    PlatformClock::Microseconds utc = 0;
    LONG offset = 0; // local minus UTC when it happened, seconds
    std::string text;
};

class Timeline {
public:
    // A month-long run stays well below this; beyond it the oldest entries make room.
    static constexpr std::size_t kEntryLimit = 200000;

    // Stamped with the clock's time now.
    void Add(std::string text);
    // Takes in the message boxes (and other modal moments) recorded since the last call,
    // stamped with the time now: call it whenever time may have moved.
    void TakeModalMoments();

    std::vector<TimelineEntry> Entries() const;
    // Each entry as "2026-03-02 08:00:00 text".
    std::vector<std::string> Lines() const;
    // Entries dropped to keep within kEntryLimit.
    std::size_t Dropped() const;

private:
    void AddLocked(std::string text);

    mutable std::mutex mLock;
    std::vector<TimelineEntry> mEntries;
    std::size_t mDropped = 0;
    std::size_t mModalMomentsSeen = 0;
};

// Texts of the timeline, shared by everything that writes to it.
std::string QuotedText(const std::u16string& text);
std::string SecondsText(double seconds);
// A reason that may span lines (a database's own messages do) as one line: its lines trimmed
// and joined with "; ", blank ones dropped.
std::string OneLine(const std::string& text);

} // namespace Kymorex
