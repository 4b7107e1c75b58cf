// The random numbers of the bounce routine: ran1 of Numerical Recipes, Park and Miller's minimal
// standard generator with a Bays-Durham shuffle of 32 entries.
#pragma once

#include "platform/win32/WinTypes.h"

struct Ran1State {
    LONG seed = 0;    // 0 or below: the next call starts the generator from -seed
    LONG shuffle = 0; // 0: likewise
    LONG table[32] = {};
};

// A number in (0, 1), at most 1 - 1.2e-7.
float Ran1(Ran1State& state);

// A state that starts from the time: minus its magnitude, which fits even for the lowest time.
Ran1State Ran1FromTime(LONG seconds);
