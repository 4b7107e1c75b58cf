/*
 * Finds one channel's peaks by alternating between following a trough and following a candidate
 * maximum, fed through Take in rising tick order. Confirm moves a candidate into mReady, and
 * Restart abandons a cycle that has run too long. Horizon gives the earliest time at which a peak
 * not yet in mReady can still lie.
 */
#include "host/app/calc/CyclePeakDetector.h"

#include <algorithm>
#include <cmath>

namespace Kymorex::Calc {

CyclePeakDetector::CyclePeakDetector(std::size_t source, double hysteresis, std::int64_t shortestCycle,
                                     std::int64_t longestCycle)
    : mSource(source), mHysteresis(hysteresis), mShortestCycle(shortestCycle), mLongestCycle(longestCycle)
{
}

std::unique_ptr<EventStage> CyclePeakDetector::Clone() const
{
    return std::make_unique<CyclePeakDetector>(*this);
}

void CyclePeakDetector::Take(std::int64_t tick, const std::vector<float>& samples)
{
    mNextTick = tick + 1;
    const double x = samples[mSource];
    if (std::isnan(x)) {
        mHavePrevious = false; // the next sample has no neighbour before it
        return;
    }
    // The limit itself still belongs to the cycle: with a longest cycle of 300 and a peak at tick
    // 1000, tick 1300 is handled normally and tick 1301 restarts.
    if (!mHaveTrough || (mLongestCycle > 0 && tick - mCycleStart > mLongestCycle)) {
        Restart(tick, x);
    } else if (mArmed) {
        // Must come before the comparison below, which may make this sample the new candidate and
        // clear mHaveAfter.
        if (tick == mHighTick + 1) {
            mHaveAfter = true;
            mAfter = x;
        }
        if (x > mHigh) {
            mHigh = x;
            mHighTick = tick;
            mHaveBefore = mHavePrevious && mPreviousTick == tick - 1;
            mBefore = mPrevious;
            mHaveAfter = false;
        } else if (x <= mHigh - mHysteresis) {
            Confirm();
            mTrough = x;
        }
    } else if (x < mTrough) {
        mTrough = x;
    } else if (x >= mTrough + mHysteresis && (!mHavePeak || tick - mLastPeakTick >= mShortestCycle)) {
        mArmed = true;
        mHigh = x;
        mHighTick = tick;
        mHaveBefore = mHavePrevious && mPreviousTick == tick - 1;
        mBefore = mPrevious;
        mHaveAfter = false;
    }
    mHavePrevious = true;
    mPrevious = x;
    mPreviousTick = tick;
}

void CyclePeakDetector::Restart(std::int64_t tick, double sample)
{
    mArmed = false;
    mHaveTrough = true;
    mTrough = sample;
    mCycleStart = tick;
}

void CyclePeakDetector::Confirm()
{
    float offset = 0.0f;
    if (mHaveBefore && mHaveAfter) {
        // For samples 8, 10, 9 the curvature is -3 and the offset 0.5 * (8 - 9) / -3, about 0.17.
        // When the shortest cycle delayed arming, the sample before can exceed the candidate: 12,
        // 10, 7 would give -2.5, which the clamp limits to -0.5.
        const double curvature = mBefore - 2.0 * mHigh + mAfter;
        if (curvature < 0.0)
            offset = static_cast<float>(std::clamp(0.5 * (mBefore - mAfter) / curvature, -0.5, 0.5));
    }
    mReady.push_back({mHighTick, offset, mHigh});
    mArmed = false;
    mHavePeak = true;
    mLastPeakTick = mHighTick;
    mCycleStart = mHighTick;
}

void CyclePeakDetector::Finish()
{
    // A candidate that no fall has confirmed is no peak.
    mArmed = false;
}

double CyclePeakDetector::Horizon() const
{
    // A peak lies at most half a tick before its sample.
    return static_cast<double>(mArmed ? mHighTick : mNextTick) - 0.5;
}

} // namespace Kymorex::Calc
