#include "platform/win32/EventQueue.h"
#include "platform/win32/SpinLock.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <utility>
#include <vector>

namespace {

using EventQueue::ItemId;
using EventQueue::Work;
using PlatformClock::Microseconds;

// An item's id: the order in which it was scheduled above, its place (from 1) below, 0 for work
// waiting for a run's return. Ids grow with the order, so comparing two compares their order.
constexpr int kPlaceBits = 24;
constexpr ItemId kPlaceMask = (ItemId{1} << kPlaceBits) - 1;

ItemId MakeId(ItemId order, std::size_t place)
{
    return (order << kPlaceBits) | static_cast<ItemId>(place + 1);
}

// Where the work of a timed item is kept; `id` is 0 while the place names no item.
struct Place {
    ItemId id = 0;
    Work work;
    bool queued = false; // in the heap; else free, or held by the work running from it
    bool held = false;   // its work runs now: the place is freed, or queued again, once it returns
};

// One entry of the heap of due times. Cancelled items leave their entries behind: an entry whose
// place names another id by now is skipped when it comes up.
struct Due {
    Microseconds due;
    ItemId id;
};

// The heap's order, earliest at the front: clock order, then the order of scheduling.
bool Later(const Due& a, const Due& b)
{
    return a.due != b.due ? a.due > b.due : a.id > b.id;
}

// The item whose work runs now, innermost first: what RunAgainAt re-queues.
struct Running {
    std::size_t place;     // npos: work waiting for a run's return, which cannot run again
    ItemId againId = 0;    // what RunAgainAt named the item, 0 unless it asked
    Microseconds againDue = 0;
    Running* outer = nullptr;
};
constexpr std::size_t kNoPlace = static_cast<std::size_t>(-1);

struct Queue {
    SpinLock lock;
    std::vector<Due> heap;
    std::vector<Place> places;
    std::vector<std::size_t> freePlaces;
    std::size_t queued = 0; // items in the heap that are not cancelled
    ItemId nextOrder = 1;
    std::map<ItemId, Work> atReturn;
    Running* running = nullptr;
};

Queue& TheQueue()
{
    static auto* queue = new Queue;
    return *queue;
}

// Locked. A place for a new item.
std::size_t TakePlace(Queue& queue)
{
    if (!queue.freePlaces.empty()) {
        const std::size_t place = queue.freePlaces.back();
        queue.freePlaces.pop_back();
        return place;
    }
    if (queue.places.size() >= kPlaceMask)
        throw std::length_error("the event queue holds no more items");
    queue.places.emplace_back();
    return queue.places.size() - 1;
}

// Locked. Whether the heap's entry names the item that is in its place now.
bool Live(const Queue& queue, const Due& entry)
{
    const Place& place = queue.places[(entry.id & kPlaceMask) - 1];
    return place.queued && place.id == entry.id;
}

// Locked. Drops the cancelled items' entries from the front, and all of them once they are
// most of the heap (a timer set again and again leaves one each time).
void DropCancelledEntries(Queue& queue)
{
    if (queue.heap.size() > 64 && queue.heap.size() > 2 * queue.queued) {
        std::erase_if(queue.heap, [&queue](const Due& entry) { return !Live(queue, entry); });
        std::make_heap(queue.heap.begin(), queue.heap.end(), Later);
    }
    while (!queue.heap.empty() && !Live(queue, queue.heap.front())) {
        std::pop_heap(queue.heap.begin(), queue.heap.end(), Later);
        queue.heap.pop_back();
    }
}

// Locked.
void Push(Queue& queue, Microseconds due, ItemId id)
{
    queue.heap.push_back({due, id});
    std::push_heap(queue.heap.begin(), queue.heap.end(), Later);
    ++queue.queued;
}

// Locked. Takes the work of a queued item out of its place and frees the place.
Work Unqueue(Queue& queue, std::size_t index)
{
    Place& place = queue.places[index];
    Work work = std::move(place.work);
    place.work = nullptr;
    place.id = 0;
    place.queued = false;
    --queue.queued;
    queue.freePlaces.push_back(index);
    return work;
}

// Takes the earliest item due at or before `limit` into `work`, holding its place, and makes it
// the innermost running item; false when there is none.
bool TakeNext(Microseconds limit, Microseconds& due, Running& running, Work& work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    DropCancelledEntries(queue);
    if (queue.heap.empty() || queue.heap.front().due > limit)
        return false;
    const Due next = queue.heap.front();
    std::pop_heap(queue.heap.begin(), queue.heap.end(), Later);
    queue.heap.pop_back();
    running.place = (next.id & kPlaceMask) - 1;
    Place& place = queue.places[running.place];
    work = std::move(place.work);
    place.work = nullptr;
    place.id = 0;
    place.queued = false;
    place.held = true;
    --queue.queued;
    running.outer = queue.running;
    queue.running = &running;
    due = next.due;
    return true;
}

// Once the work of a taken item returned: queues it again when it asked to, else frees its
// place. Work not queued again is destroyed by the caller, outside the lock.
void Release(Running& running, Work& work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    queue.running = running.outer;
    Place& place = queue.places[running.place];
    place.held = false;
    if (running.againId != 0 && place.id == running.againId) {
        place.work = std::move(work);
        work = nullptr;
        place.queued = true;
        Push(queue, running.againDue, running.againId);
        return;
    }
    place.id = 0;
    queue.freePlaces.push_back(running.place);
}

// Brings the clock to `due` before an item runs: the virtual clock jumps, the real one waits.
void ReachTime(Microseconds due)
{
    if (PlatformClock::AdvanceVirtualTo(due))
        return;
    Microseconds now = PlatformClock::NowUtc();
    if (due > now)
        std::this_thread::sleep_for(std::chrono::microseconds(due - now));
}

// Runs the work that waits for a run's return, oldest first; answers how much ran. Work added
// meanwhile waits for the next call.
std::size_t RunReturnWork()
{
    std::map<ItemId, Work> waiting;
    Running running{kNoPlace};
    Queue& queue = TheQueue();
    {
        std::lock_guard guard(queue.lock);
        waiting.swap(queue.atReturn);
        if (waiting.empty())
            return 0;
        running.outer = queue.running;
        queue.running = &running;
    }
    struct RestoreOnExit {
        Queue& queue;
        Running& running;
        ~RestoreOnExit()
        {
            std::lock_guard guard(queue.lock);
            queue.running = running.outer;
        }
    } restore{queue, running};
    for (auto& [id, work] : waiting) {
        work();
        work = nullptr;
    }
    return waiting.size();
}

// Runs the items due up to `limit` while `more` answers true; answers how many ran.
template <class More> std::size_t RunTimed(Microseconds limit, More&& more)
{
    std::size_t ran = 0;
    Microseconds due = 0;
    Work work;
    while (more()) {
        Running running{kNoPlace};
        if (!TakeNext(limit, due, running, work))
            break;
        {
            struct ReleaseOnExit {
                Running& running;
                Work& work;
                ~ReleaseOnExit() { Release(running, work); }
            } release{running, work};
            ReachTime(due);
            work();
        }
        work = nullptr;
        ++ran;
    }
    return ran;
}

} // namespace

namespace EventQueue {

ItemId ScheduleAt(Microseconds dueUtc, Work work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    const std::size_t index = TakePlace(queue);
    const ItemId id = MakeId(queue.nextOrder++, index);
    Place& place = queue.places[index];
    place.id = id;
    place.work = std::move(work);
    place.queued = true;
    Push(queue, dueUtc, id);
    return id;
}

ItemId ScheduleAfter(Microseconds delay, Work work)
{
    return ScheduleAt(PlatformClock::NowUtc() + (delay > 0 ? delay : 0), std::move(work));
}

ItemId Post(Work work) { return ScheduleAt(PlatformClock::NowUtc(), std::move(work)); }

ItemId AtReturn(Work work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    const ItemId id = queue.nextOrder++ << kPlaceBits;
    queue.atReturn.emplace(id, std::move(work));
    return id;
}

ItemId RunAgainAt(Microseconds dueUtc)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    Running* running = queue.running;
    if (running == nullptr || running->place == kNoPlace)
        return 0;
    const ItemId id = MakeId(queue.nextOrder++, running->place);
    queue.places[running->place].id = id;
    running->againId = id;
    running->againDue = dueUtc;
    return id;
}

bool Cancel(ItemId item)
{
    Work cancelled; // destroyed after the lock is left
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    const ItemId placeNumber = item & kPlaceMask;
    if (placeNumber == 0) {
        auto waiting = queue.atReturn.find(item);
        if (waiting == queue.atReturn.end())
            return false;
        cancelled = std::move(waiting->second);
        queue.atReturn.erase(waiting);
        return true;
    }
    const std::size_t index = static_cast<std::size_t>(placeNumber - 1);
    if (index >= queue.places.size() || queue.places[index].id != item)
        return false;
    Place& place = queue.places[index];
    if (place.held) {
        place.id = 0; // asked to run again: it does not
        return true;
    }
    cancelled = Unqueue(queue, index);
    return true;
}

std::size_t RunUntil(Microseconds utc)
{
    std::size_t ran = 0;
    for (;;) {
        ran += RunTimed(utc, [] { return true; });
        const std::size_t returning = RunReturnWork();
        if (returning == 0)
            break;
        ran += returning;
    }
    ReachTime(utc);
    return ran;
}

std::size_t RunFor(Microseconds duration) { return RunUntil(PlatformClock::NowUtc() + duration); }

std::size_t RunDue() { return RunUntil(PlatformClock::NowUtc()); }

bool RunUntilCondition(const std::function<bool()>& done, Microseconds limitUtc)
{
    for (;;) {
        bool finished = false;
        RunTimed(limitUtc, [&] { return !(finished = done()); });
        if (RunReturnWork() == 0)
            return finished;
    }
}

Microseconds NextDue()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    DropCancelledEntries(queue);
    return queue.heap.empty() ? -1 : queue.heap.front().due;
}

std::size_t Pending()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    return queue.queued + queue.atReturn.size();
}

void Clear()
{
    std::vector<Work> dropped; // destroyed after the lock is left
    std::map<ItemId, Work> droppedAtReturn;
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    for (std::size_t index = 0; index < queue.places.size(); ++index) {
        Place& place = queue.places[index];
        if (place.queued)
            dropped.push_back(Unqueue(queue, index));
        else if (place.held)
            place.id = 0; // the work running from it is not queued again
    }
    queue.heap.clear();
    droppedAtReturn.swap(queue.atReturn);
}

} // namespace EventQueue
