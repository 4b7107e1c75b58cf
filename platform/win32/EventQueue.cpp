#include "platform/win32/EventQueue.h"
#include "platform/win32/SpinLock.h"

#include <chrono>
#include <map>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct Key {
    PlatformClock::Microseconds due;
    EventQueue::ItemId sequence;
    bool operator<(const Key& other) const
    {
        return due != other.due ? due < other.due : sequence < other.sequence;
    }
};

using Items = std::map<Key, EventQueue::Work>;
using Keys = std::map<EventQueue::ItemId, Key>;

// Timers put an item back for every one they take: the nodes of items that ran are kept for
// the next ones rather than freed and made again.
constexpr std::size_t kKeptNodes = 16;

struct Queue {
    SpinLock lock;
    Items items;
    Keys keys;
    EventQueue::ItemId nextId = 1;
    std::vector<Items::node_type> freeItems; // empty work
    std::vector<Keys::node_type> freeKeys;
    std::map<EventQueue::ItemId, EventQueue::Work> atReturn;
};

Queue& TheQueue()
{
    static auto* queue = new Queue;
    return *queue;
}

// Takes the earliest item due at or before `limit`; false when there is none. Work is always
// destroyed outside the lock, since its destructor may use the queue.
bool TakeNext(PlatformClock::Microseconds limit, Key& key, EventQueue::Work& work)
{
    work = nullptr;
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    if (queue.items.empty() || queue.items.begin()->first.due > limit)
        return false;
    Items::node_type item = queue.items.extract(queue.items.begin());
    key = item.key();
    work = std::move(item.mapped());
    item.mapped() = nullptr;
    Keys::node_type id = queue.keys.extract(key.sequence);
    if (queue.freeItems.size() < kKeptNodes)
        queue.freeItems.push_back(std::move(item));
    if (!id.empty() && queue.freeKeys.size() < kKeptNodes)
        queue.freeKeys.push_back(std::move(id));
    return true;
}

// Brings the clock to `due` before an item runs: the virtual clock jumps, the real one waits.
void ReachTime(PlatformClock::Microseconds due)
{
    PlatformClock::Microseconds now = PlatformClock::NowUtc();
    if (due <= now)
        return;
    if (PlatformClock::IsVirtual())
        PlatformClock::SetUtc(due);
    else
        std::this_thread::sleep_for(std::chrono::microseconds(due - now));
}

// Runs the work that waits for a run's return, oldest first; answers how much ran. Work added
// meanwhile waits for the next call.
std::size_t RunReturnWork()
{
    std::map<EventQueue::ItemId, EventQueue::Work> waiting;
    {
        Queue& queue = TheQueue();
        std::lock_guard guard(queue.lock);
        waiting.swap(queue.atReturn);
    }
    for (auto& [id, work] : waiting) {
        work();
        work = nullptr;
    }
    return waiting.size();
}

} // namespace

namespace EventQueue {

ItemId ScheduleAt(PlatformClock::Microseconds dueUtc, Work work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    ItemId id = queue.nextId++;
    Key key{dueUtc, id};
    if (!queue.freeItems.empty() && !queue.freeKeys.empty()) {
        Items::node_type item = std::move(queue.freeItems.back());
        queue.freeItems.pop_back();
        Keys::node_type entry = std::move(queue.freeKeys.back());
        queue.freeKeys.pop_back();
        item.key() = key;
        item.mapped() = std::move(work);
        entry.key() = id;
        entry.mapped() = key;
        queue.items.insert(std::move(item));
        queue.keys.insert(std::move(entry));
        return id;
    }
    queue.items.emplace(key, std::move(work));
    queue.keys.emplace(id, key);
    return id;
}

ItemId ScheduleAfter(PlatformClock::Microseconds delay, Work work)
{
    return ScheduleAt(PlatformClock::NowUtc() + (delay > 0 ? delay : 0), std::move(work));
}

ItemId Post(Work work) { return ScheduleAt(PlatformClock::NowUtc(), std::move(work)); }

ItemId AtReturn(Work work)
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    ItemId id = queue.nextId++;
    queue.atReturn.emplace(id, std::move(work));
    return id;
}

bool Cancel(ItemId item)
{
    Work cancelled; // destroyed after the lock is left
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    if (auto waiting = queue.atReturn.find(item); waiting != queue.atReturn.end()) {
        cancelled = std::move(waiting->second);
        queue.atReturn.erase(waiting);
        return true;
    }
    auto found = queue.keys.find(item);
    if (found == queue.keys.end())
        return false;
    // A timer set again cancels its item and schedules the next: the nodes serve it.
    Items::node_type entry = queue.items.extract(found->second);
    cancelled = std::move(entry.mapped());
    entry.mapped() = nullptr;
    Keys::node_type id = queue.keys.extract(found);
    if (queue.freeItems.size() < kKeptNodes)
        queue.freeItems.push_back(std::move(entry));
    if (queue.freeKeys.size() < kKeptNodes)
        queue.freeKeys.push_back(std::move(id));
    return true;
}

std::size_t RunUntil(PlatformClock::Microseconds utc)
{
    std::size_t ran = 0;
    Key key{};
    Work work;
    for (;;) {
        while (TakeNext(utc, key, work)) {
            ReachTime(key.due);
            work();
            work = nullptr;
            ++ran;
        }
        const std::size_t returning = RunReturnWork();
        if (returning == 0)
            break;
        ran += returning;
    }
    ReachTime(utc);
    return ran;
}

std::size_t RunFor(PlatformClock::Microseconds duration) { return RunUntil(PlatformClock::NowUtc() + duration); }

std::size_t RunDue() { return RunUntil(PlatformClock::NowUtc()); }

bool RunUntilCondition(const std::function<bool()>& done, PlatformClock::Microseconds limitUtc)
{
    Key key{};
    Work work;
    for (;;) {
        bool finished = done();
        while (!finished && TakeNext(limitUtc, key, work)) {
            ReachTime(key.due);
            work();
            work = nullptr;
            finished = done();
        }
        if (RunReturnWork() == 0)
            return finished;
    }
}

PlatformClock::Microseconds NextDue()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    return queue.items.empty() ? -1 : queue.items.begin()->first.due;
}

std::size_t Pending()
{
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    return queue.items.size() + queue.atReturn.size();
}

void Clear()
{
    std::map<Key, Work> dropped; // destroyed after the lock is left
    Queue& queue = TheQueue();
    std::lock_guard guard(queue.lock);
    std::map<ItemId, Work> droppedAtReturn;
    dropped.swap(queue.items);
    droppedAtReturn.swap(queue.atReturn);
    queue.keys.clear();
}

} // namespace EventQueue
