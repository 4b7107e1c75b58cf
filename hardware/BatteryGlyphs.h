// The battery glyphs (bitmaps of the module, 11 x 19 pixels on the colour RGB 255, 1, 252
// that the button leaves out) and the state each one shows.
#pragma once

#include "hardware/BatteryState.h"

namespace KymoRecurra::BatteryGlyph {

inline constexpr int kGood = 192;     // full green battery
inline constexpr int kLow = 189;      // half filled with yellow
inline constexpr int kCritical = 193; // a low red fill
inline constexpr int kUnknown = 191;  // grey, with a blue question mark
inline constexpr int kEmpty = 190;    // grey and empty: no state known before, while a test blinks

// The glyph of a state; kUnknown for any state that is not a reading.
constexpr int ForState(int state)
{
    switch (state) {
    case kBatteryGood:
        return kGood;
    case kBatteryLow:
        return kLow;
    case kBatteryCritical:
        return kCritical;
    default:
        return kUnknown;
    }
}

// The glyph of the last known state: empty when none is known.
constexpr int ForLastState(int state)
{
    return state == kBatteryUnknown ? kEmpty : ForState(state);
}

// The button is this much larger than its glyph.
inline constexpr int kButtonExtraWidth = 7;
inline constexpr int kButtonExtraHeight = 6;

} // namespace KymoRecurra::BatteryGlyph
