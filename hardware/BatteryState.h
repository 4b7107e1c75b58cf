// The battery state of one pod transmitter, as the hardware types report it.
#pragma once

#include <cstdint>

enum BatteryState : std::int32_t {
    kBatteryInvalid = 0,  // transmitter index outside 0-11, or a type without transmitters
    kBatteryUnknown = 1,  // no valid reading
    kBatteryGood = 2,     // above 3.3 V
    kBatteryLow = 3,      // 3.1 V to 3.3 V
    kBatteryCritical = 4, // below 3.1 V
};
