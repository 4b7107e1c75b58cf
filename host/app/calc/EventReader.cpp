/*
 * Pulls samples from several channel enumerators, feeds them tick by tick into the event stages,
 * and copies the resulting events into a caller's buffer. Next drives it all: it rewinds if a
 * position was set, then alternates between handing out ready events and taking another piece of
 * samples until the buffer is full, the end tick is reached or the data runs out. Events that did
 * not fit stay in the stages' ready queue, and samples that some sources delivered ahead of others
 * stay in mPending, so both carry over to the next call. Several branches deliberately break a
 * rule when mFault asks for it.
 */
#include "host/app/calc/EventReader.h"

#include <algorithm>
#include <cmath>

namespace Kymorex::Calc {

namespace {

constexpr HRESULT kNeitherOkNorFalse = 2;

} // namespace

EventReader::EventReader(std::unique_ptr<EventStage> stages, std::vector<ComPtr<IEnumFloatEx>> sources,
                         EnumFault fault)
    : mPrototype(std::move(stages)), mSources(std::move(sources)), mPending(mSources.size()), mTick(mSources.size()),
      mFault(fault)
{
}

// Touches no source; clearing mRunning makes the following Next rewind. Negative ticks count as 0.
void EventReader::SetPosition(LONG tick)
{
    mPosition = std::max<LONG>(tick, 0);
    mRunning = false;
}

LONG EventReader::Position() const
{
    if (!mRunning)
        return mFault == EnumFault::PositionOffByOne ? mPosition + 1 : mPosition;
    // Having read everything is not enough: while settled events still wait in the queue, the end
    // is not reported.
    if (mEnded && mStages->Ready().empty())
        return kRecordEndOffset;
    // While the stages are still working through the ticks before the position, mNextTick is the
    // smaller one and the position set is reported.
    return static_cast<LONG>(std::max<std::int64_t>(mNextTick, mPosition));
}

bool EventReader::Rewind()
{
    for (const ComPtr<IEnumFloatEx>& source : mSources) {
        LONG position = 0;
        LONG moved = 0;
        // Skip is relative, so going back by the current position should reach 0; the position is
        // read again because the move may have fallen short.
        if (FAILED(source->GetPosition(&position)) || FAILED(source->Skip(-position, &moved)) ||
            FAILED(source->GetPosition(&position)) || position != 0)
            return false;
    }
    for (std::vector<float>& pending : mPending)
        pending.clear();
    // The prototype is never fed samples, so a clone of it starts each run without troughs or
    // candidates from the previous one.
    mStages = mPrototype->Clone();
    mNextTick = 0;
    mEnded = false;
    mWaited = false;
    mLostOne = false;
    // Set last, so that a rewind that failed above is tried again by the next call.
    mRunning = true;
    return true;
}

HRESULT EventReader::Next(std::size_t capacity, LONG endTick, KymoEventRecord* events, ULONG* count,
                          LONG* nextUnexaminedTick)
{
    *count = 0;
    *nextUnexaminedTick = Position();
    if (!mRunning && !Rewind())
        return E_FAIL;
    std::size_t handed = 0;
    bool tookOnce = false;
    for (;;) {
        // Comes first in each pass, so events left from an earlier call go out before more samples
        // are read, and events settled by Finish go out in the pass after it.
        handed += HandOut(events + handed, capacity - handed);
        if (handed == capacity || mEnded || mNextTick >= endTick)
            break;
        // Broken on purpose: one piece per call, and only half way to the end tick.
        if (mFault == EnumFault::ShortBuffer && tookOnce)
            break;
        LONG until = endTick;
        if (mFault == EnumFault::ShortBuffer)
            until = static_cast<LONG>(mNextTick + std::max<std::int64_t>(1, (endTick - mNextTick) / 2));
        const LONG taken = Take(until);
        tookOnce = true;
        if (taken < 0)
            return E_FAIL;
        if (taken > 0)
            continue;
        // No data now, but the record may still grow: the call returns what it has, and a later
        // call goes on from the same tick.
        if (!AllSourcesAtEnd()) {
            mWaited = true;
            break;
        }
        // Reached once per run, because mEnded stops the loop before this point from then on.
        mStages->Finish();
        if (mWaited && mFault == EnumFault::OnlineLosesLast)
            mStages->Ready().clear();
        mEnded = true;
    }
    *count = static_cast<ULONG>(handed);

    const bool finished = mEnded && mStages->Ready().empty();
    // A buffer filled exactly by the last events does not report the end; the next call finds
    // nothing more and does.
    if (finished && handed < capacity) {
        switch (mFault) {
        case EnumFault::NeverEnds:
            *nextUnexaminedTick = static_cast<LONG>(mNextTick);
            return S_OK;
        case EnumFault::OkAtEnd:
            *nextUnexaminedTick = kRecordEndOffset;
            return S_OK;
        case EnumFault::WrongEndOffset:
            *nextUnexaminedTick = static_cast<LONG>(mNextTick);
            return S_FALSE;
        default:
            *nextUnexaminedTick = kRecordEndOffset;
            return mFault == EnumFault::BadResult ? kNeitherOkNorFalse : S_FALSE;
        }
    }
    // Never past the end tick, unless the position set lies beyond what was asked for.
    const std::int64_t examined = std::max<std::int64_t>(mNextTick, mPosition);
    LONG tick = static_cast<LONG>(std::min<std::int64_t>(examined, std::max<std::int64_t>(endTick, mNextTick)));
    if (mFault == EnumFault::PastEndTick)
        ++tick;
    *nextUnexaminedTick = tick;
    if (mFault == EnumFault::BadResult)
        return kNeitherOkNorFalse;
    if (mFault == EnumFault::FalseBeforeEnd)
        return S_FALSE;
    return S_OK;
}

LONG EventReader::Take(LONG endTick)
{
    // Next calls this only while mNextTick is below the end tick, so at least one tick is wanted.
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(kPieceTicks, endTick - mNextTick));
    std::size_t available = wanted;
    for (std::size_t c = 0; c < mSources.size(); ++c) {
        std::vector<float>& pending = mPending[c];
        while (pending.size() < wanted) {
            const std::size_t at = pending.size();
            const auto ask = static_cast<LONG>(wanted - at);
            // Makes room for the source to write into; the resize after the call trims the vector
            // to what arrived, with the count clamped so that a wrong one cannot spoil the size
            // before it is refused.
            pending.resize(wanted);
            LONG got = 0;
            const HRESULT hr = mSources[c]->Next(ask, pending.data() + at, &got);
            pending.resize(at + static_cast<std::size_t>(std::clamp<LONG>(got, 0, ask)));
            if (FAILED(hr) || got < 0 || got > ask)
                return -1;
            if (got == 0)
                break;
        }
        // The slowest source sets the pace: if one delivers 4096 samples and another 1000, 1000
        // ticks are taken and 3096 samples of the first wait in mPending.
        available = std::min(available, pending.size());
    }
    for (std::size_t i = 0; i < available; ++i) {
        for (std::size_t c = 0; c < mSources.size(); ++c)
            mTick[c] = mPending[c][i];
        mStages->Take(mNextTick++, mTick);
    }
    for (std::vector<float>& pending : mPending)
        pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(available));
    return static_cast<LONG>(available);
}

bool EventReader::AllSourcesAtEnd() const
{
    // One source at its end ends the record: a tick needs a sample of every source.
    for (std::size_t c = 0; c < mSources.size(); ++c) {
        // A source whose enumerator is at its end still has data while samples of it wait in
        // mPending.
        if (mPending[c].empty() && mSources[c]->IsAtEnd() == S_OK)
            return true;
    }
    return false;
}

std::size_t EventReader::HandOut(KymoEventRecord* events, std::size_t room)
{
    // A reference to the stages' own queue, so popping an event here removes it for good.
    std::deque<DetectedEvent>& ready = mStages->Ready();
    std::size_t handed = 0;
    while (handed < room && !ready.empty()) {
        DetectedEvent event = ready.front();
        ready.pop_front();
        if (event.tick < mPosition)
            continue; // it only led up to the position
        if (mPosition > 0 && mFault == EnumFault::LostEventAfterReposition && !mLostOne) {
            mLostOne = true;
            continue;
        }
        if (mPosition > 0 && mFault == EnumFault::OffsetAfterReposition)
            event.offset += 0.25f;
        if (mWaited && mFault == EnumFault::OnlineDiffers && std::isfinite(event.value))
            event.value *= 1.01;
        events[handed++] = {static_cast<LONG>(event.tick), event.offset, event.value};
    }
    return handed;
}

std::unique_ptr<EventReader> EventReader::Clone() const
{
    std::vector<ComPtr<IEnumFloatEx>> sources;
    for (const ComPtr<IEnumFloatEx>& source : mSources) {
        ComPtr<IEnumFloatEx> copy;
        LONG here = 0;
        LONG there = 0;
        LONG moved = 0;
        // The copy is moved to the original's place explicitly, whatever position it starts at,
        // and a move that falls short fails the whole clone.
        if (FAILED(source->Clone(copy.Out())) || !copy || FAILED(source->GetPosition(&here)) ||
            FAILED(copy->GetPosition(&there)) || FAILED(copy->Skip(here - there, &moved)) || moved != here - there)
            return nullptr;
        sources.push_back(std::move(copy));
    }
    auto clone = std::make_unique<EventReader>(mPrototype->Clone(), std::move(sources), mFault);
    // Null until the first run; afterwards the stages carry their progress along, separate from
    // the prototype.
    clone->mStages = mStages ? mStages->Clone() : nullptr;
    // The sources have already moved past these samples, so a clone without them would skip ticks.
    // mTick needs no copy, since Take refills it for each tick.
    clone->mPending = mPending;
    clone->mPosition = mPosition;
    clone->mRunning = mRunning;
    clone->mEnded = mEnded;
    clone->mWaited = mWaited;
    clone->mLostOne = mLostOne;
    clone->mNextTick = mNextTick;
    return clone;
}

} // namespace Kymorex::Calc
