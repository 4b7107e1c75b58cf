// The process's queue of timed work, in the order of the clock: posted messages, due window
// timers and the host's own events all become items here. Running the queue in virtual mode
// moves the clock to each item's due time, so hours of schedule pass in moments; in real mode
// it waits for them.
#pragma once

#include "platform/win32/Clock.h"

#include <cstdint>
#include <functional>

namespace EventQueue {

using ItemId = std::uint64_t;
using Work = std::function<void()>;

// Runs `work` at the given UTC time (now or later); items due at the same time run in the
// order they were added.
ItemId ScheduleAt(PlatformClock::Microseconds dueUtc, Work work);
ItemId ScheduleAfter(PlatformClock::Microseconds delay, Work work);
// Runs `work` as soon as the queue runs, after the items already due.
ItemId Post(Work work);
// Runs `work` once when the run in progress is about to return to its caller: after every item
// due before its end, or once its condition holds; outside a run, when the next one returns.
// Items that such work adds are run before the run returns. Cancel takes its id too.
ItemId AtReturn(Work work);
// From inside the work of a timed item: the item runs again at `dueUtc` once its work returns,
// with the same work, in the order of an item scheduled at this call; called again, the last
// time holds. Answers the item's id from then on (the one it had names nothing any more), or 0
// outside the work of a timed item (work waiting for a run's return included). A repeating item
// needs no new item and work for each run this way.
ItemId RunAgainAt(PlatformClock::Microseconds dueUtc);
// Answers false when the item has run or was cancelled already. An item that asked to run
// again is cancelled by the id RunAgainAt answered.
bool Cancel(ItemId item);

// Runs every item due up to `utc`, then leaves the clock at `utc` (virtual mode). Work may add
// and cancel items while it runs. Answers the number of items run.
std::size_t RunUntil(PlatformClock::Microseconds utc);
std::size_t RunFor(PlatformClock::Microseconds duration);
// Runs the items that are due now, without moving the clock.
std::size_t RunDue();
// Runs items in time order until `done` answers true or nothing is left before `limitUtc`.
// Answers whether `done` answered true.
bool RunUntilCondition(const std::function<bool()>& done, PlatformClock::Microseconds limitUtc);

// The due time of the earliest timed item, or -1 when there is none (work waiting for a run's
// return has no due time).
PlatformClock::Microseconds NextDue();
// Timed items and work waiting for a run's return.
std::size_t Pending();
// Drops every item (tests).
void Clear();

} // namespace EventQueue
