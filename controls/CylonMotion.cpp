/*
 * Moves a head and a tail along a range of units and turns the span between them into a rectangle.
 * Tick first runs the head to the end, then spends one tick setting mAtEnd, then lets the tail
 * catch up, and only then restarts or turns. SegmentRect reads the result through Low and High.
 */
#include "controls/CylonMotion.h"

#include <algorithm>

namespace VYRControls {

// Tick moves the head first, so the length tested here includes this tick's step. With step 10 and
// segment 40, the tail first leaves 0 on the tick that brings the head to 40.
void CylonMotion::MoveTail(std::int32_t step, std::int32_t range)
{
    // The tail waits until the segment has its length, except while it catches up at the end.
    const std::int32_t length = mReversed ? range - mHead : mHead;
    if (!mAtEnd && length < mSegment)
        return;
    mTail = mReversed ? std::max(mTail - step, 0) : std::min(mTail + step, range);
}

void CylonMotion::Tick()
{
    const std::int32_t step = std::max<std::int32_t>(mStep, 1);
    const std::int32_t range = std::max<std::int32_t>(mRange, 1);
    if (!mReversed) {
        if (mHead < range) {
            mHead = std::min(mHead + step, range);
            MoveTail(step, range);
        } else if (!mAtEnd) {
            mAtEnd = true;
        } else if (mTail < range) {
            MoveTail(step, range);
        } else if (mEndMode == kBounce) {
            // The head now leads on the left, so the left colour becomes the head's; the run back
            // undoes this swap.
            mAtEnd = false;
            mReversed = true;
            mHead = std::max(range - step, 0);
            mTail = range;
            mStartColor = mHeadColor;
            mEndColor = mTailColor;
        } else {
            mAtEnd = false;
            mReversed = false;
            mHead = 0;
            mTail = 0;
        }
        return;
    }
    if (mHead > 0) {
        mHead = std::max(mHead - step, 0);
        MoveTail(step, range);
    } else if (!mAtEnd) {
        mAtEnd = true;
    } else if (mTail > 0) {
        MoveTail(step, range);
    } else {
        mHead = std::min(step, range);
        mStartColor = mTailColor;
        mEndColor = mHeadColor;
        mAtEnd = false;
        mReversed = false;
        mTail = 0;
    }
}

void CylonMotion::Reset()
{
    mReversed = false;
    mAtEnd = false;
    mHead = 0;
    mTail = 0;
    mStartColor = mTailColor;
    mEndColor = mHeadColor;
}

std::int32_t CylonMotion::Low() const
{
    return std::clamp(std::min(mHead, mTail), 0, std::max<std::int32_t>(mRange, 1));
}

std::int32_t CylonMotion::High() const
{
    return std::clamp(std::max(mHead, mTail), 0, std::max<std::int32_t>(mRange, 1));
}

RECT CylonMotion::SegmentRect(const RECT& bar) const
{
    // Positions scale the bar's right coordinate, in single precision, truncated.
    const float range = static_cast<float>(std::max<std::int32_t>(mRange, 1));
    // With bar.right 200 and range 100, unit 40 lands at 80. Ordering the two edges keeps
    // std::clamp's bounds valid even for an inverted rectangle.
    const auto at = [&](std::int32_t units) {
        const auto x = static_cast<LONG>(static_cast<float>(bar.right) * static_cast<float>(units) / range);
        return std::clamp(x, std::min(bar.left, bar.right), std::max(bar.left, bar.right));
    };
    return RECT{at(Low()), bar.top, at(High()), bar.bottom};
}

} // namespace VYRControls
