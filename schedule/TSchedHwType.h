// The hardware types a schedule can run with. A list of three schedule records is indexed by
// this value.
#pragma once

#include <cstdint>

enum TSchedHwType : std::int32_t {
    kHwTypeNone = 0,   // the recording unit only
    kHwTypeTRPod = 1,  // a telemetry receiver pod with up to twelve transmitters
    kHwTypeSXStim = 2, // a stimulator output
};
