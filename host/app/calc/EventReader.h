// Reads the events of an event expression from a record's channel data in pieces, as an event
// enumerator's Next hands them out (the rules are in host/api/IEventEnum.h).
//
// The reader runs the expression's stages over the record from its first tick, whatever
// position it is given, because an event depends on what came before it (the trough that armed
// a peak): it hands out the events whose tick is at or after the position, and the ones before
// serve only to get there. It reads the sources as far as they reach; while their record grows
// it waits for more, and once every source is at its end the stages settle what is left and the
// reader reports kRecordEndOffset.
#pragma once

#include "host/api/IEnumFloatEx.h"
#include "host/api/IEventEnum.h"
#include "host/app/calc/EnumFault.h"
#include "host/app/calc/EventStage.h"
#include "platform/com/ComPtr.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace Kymorex::Calc {

class EventReader {
public:
    // Ticks read from the sources at a time.
    static constexpr LONG kPieceTicks = 4096;

    // `stages` evaluate the expression; `sources` sample at the record's tick rate.
    EventReader(std::unique_ptr<EventStage> stages, std::vector<ComPtr<IEnumFloatEx>> sources, EnumFault fault);
    EventReader(const EventReader&) = delete;
    EventReader& operator=(const EventReader&) = delete;

    // Events from this tick on (0 or more); the reader starts again from the record's start.
    void SetPosition(LONG tick);
    // The next unexamined tick: the position set until data past it has been examined.
    LONG Position() const;
    // IEventEnum::Next for a buffer of `capacity` events (at least 1). E_FAIL when a source
    // cannot be read from the record's start or fails.
    HRESULT Next(std::size_t capacity, LONG endTick, KymoEventRecord* events, ULONG* count, LONG* nextUnexaminedTick);
    // An independent reader in the same state, over clones of the sources at the same places;
    // null when a source cannot be cloned there.
    std::unique_ptr<EventReader> Clone() const;

private:
    bool Rewind();
    // Takes up to the end tick (exclusive) from the sources into the stages: the ticks taken, 0
    // when no data is there now, -1 when a source failed.
    LONG Take(LONG endTick);
    bool AllSourcesAtEnd() const;
    // Moves the ready events at or after the position into the buffer.
    std::size_t HandOut(KymoEventRecord* events, std::size_t room);

    std::unique_ptr<EventStage> mPrototype;
    std::unique_ptr<EventStage> mStages; // while running
    std::vector<ComPtr<IEnumFloatEx>> mSources;
    std::vector<std::vector<float>> mPending; // read from a source, not yet taken
    std::vector<float> mTick;                // one tick's samples
    EnumFault mFault;
    LONG mPosition = 0;
    bool mRunning = false;
    bool mEnded = false;  // every source at its end and the stages finished
    bool mWaited = false; // ran out of data before the record ended
    bool mLostOne = false;
    std::int64_t mNextTick = 0;
};

} // namespace Kymorex::Calc
