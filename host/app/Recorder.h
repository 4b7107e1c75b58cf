// The recording unit of one data file, simulated on the clock. RecordFor starts sampling at
// once and ends the block the given seconds later on the event queue, plus a settable extra
// delay before the end arrives, as a real unit's end-of-block message comes a little late.
// Nothing here touches the event queue once the recorder is being destroyed: a queued end
// that outlives it finds it gone and does nothing.
#pragma once

#include "host/app/DataFileContent.h"
#include "platform/win32/EventQueue.h"
#include "platform/win32/HResult.h"

#include <memory>

namespace Kymorex {

class Recorder {
public:
    class Listener {
    public:
        virtual void OnSamplingStarted(const RecordedBlock& block, bool monitor) = 0;
        // The block as recorded; in monitor mode nothing was recorded.
        virtual void OnBlockEnded(const RecordedBlock& block, bool monitor) = 0;

    protected:
        ~Listener() = default;
    };

    // A year: longer blocks are a mistake, not a schedule.
    static constexpr double kLongestBlockSeconds = 366.0 * 86400.0;
    static constexpr PlatformClock::Microseconds kLongestEndDelay = 3600LL * 1000000;

    explicit Recorder(Listener& listener) : mListener(listener) {}
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // E_INVALIDARG for seconds that are not above 0, not finite or beyond kLongestBlockSeconds;
    // E_FAIL while sampling already.
    HRESULT RecordFor(double seconds, bool monitor, std::vector<double> intervals);
    // Ends the block now (stopped early unless its time had run); false when not sampling.
    bool Stop();
    // Stops without a word to anybody and without touching the event queue: for a data file
    // that goes away.
    void Abandon();

    bool IsSampling() const { return mSampling; }
    // The delay before the end of each later block arrives; clamped to 0..kLongestEndDelay.
    void SetEndOfBlockDelay(PlatformClock::Microseconds delay);

private:
    void EndBlock(double recordedSeconds, bool early);

    Listener& mListener;
    // Queued ends hold a weak copy: once this is gone, they do nothing.
    std::shared_ptr<int> mAlive = std::make_shared<int>(0);
    bool mSampling = false;
    bool mMonitor = false;
    RecordedBlock mBlock;
    EventQueue::ItemId mEndItem = 0;
    PlatformClock::Microseconds mEndDelay = 0;
};

} // namespace Kymorex
