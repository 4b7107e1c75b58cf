// The motion of the busy bar's segment: a head that runs across the bar, a tail that follows
// once the segment is long enough, and at the end of a run either a new start at the left or
// a turn with the colours swapped, so that the saturated colour stays at the head.
#pragma once

#include "platform/gdi/GdiTypes.h"

#include <cstdint>

namespace VYRControls {

struct CylonMotion {
    static constexpr std::int32_t kRestartAtLeft = 1;
    static constexpr std::int32_t kBounce = 2;

    bool mAtEnd = false;    // the head has reached the end of its run and the tail is catching up
    bool mReversed = false; // the segment runs from right to left
    std::int32_t mStep = 1; // units moved per tick
    std::int32_t mHead = 0;
    std::int32_t mTail = 0;
    std::int32_t mSegment = 40; // the segment's length in units
    std::int32_t mRange = 100;  // the units across the bar
    COLORREF mHeadColor = RGB(79, 163, 65);
    COLORREF mTailColor = RGB(217, 239, 200);
    COLORREF mEndColor = RGB(79, 163, 65);     // at the right end of the drawn segment
    COLORREF mStartColor = RGB(217, 239, 200); // at the left end
    std::int32_t mEndMode = kRestartAtLeft;

    // One timer tick. A step below 1 moves by 1 and a range below 1 counts as 1, so that every
    // run ends.
    void Tick();
    // Back to the left, running right, the colours as at the start.
    void Reset();
    // The drawn span [low, high] in units, clamped into [0, range].
    std::int32_t Low() const;
    std::int32_t High() const;
    // Where the span lies on a bar drawn in `bar`: within it, as high as it.
    RECT SegmentRect(const RECT& bar) const;

private:
    void MoveTail(std::int32_t step, std::int32_t range);
};

} // namespace VYRControls
