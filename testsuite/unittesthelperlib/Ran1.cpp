#include "testsuite/unittesthelperlib/Ran1.h"

#include <algorithm>

namespace {

constexpr LONG kMultiplier = 16807;
constexpr LONG kModulus = 2147483647;
constexpr LONG kQuotient = 127773; // kModulus / kMultiplier
constexpr LONG kRemainder = 2836;  // kModulus % kMultiplier
constexpr LONG kDivisor = 1 + (kModulus - 1) / 32;
constexpr float kLargest = 1.0f - 1.2e-7f;

// seed = seed * 16807 mod (2^31 - 1) without overflow (Schrage).
void Step(LONG& seed)
{
    const LONG k = seed / kQuotient;
    seed = kMultiplier * (seed - k * kQuotient) - kRemainder * k;
    if (seed < 0)
        seed += kModulus;
}

} // namespace

float Ran1(Ran1State& state)
{
    if (state.seed <= 0 || state.shuffle == 0) {
        // -seed in 64 bits: the lowest seed has no 32-bit magnitude. The generator's seeds lie in
        // 1 .. 2^31 - 2.
        const LONGLONG start = -static_cast<LONGLONG>(state.seed);
        state.seed = static_cast<LONG>(std::clamp<LONGLONG>(start, 1, kModulus - 1));
        for (int j = 32 + 7; j >= 0; --j) {
            Step(state.seed);
            if (j < 32)
                state.table[j] = state.seed;
        }
        state.shuffle = state.table[0];
    }
    Step(state.seed);
    const LONG j = state.shuffle / kDivisor;
    state.shuffle = state.table[j];
    state.table[j] = state.seed;
    return std::min(static_cast<float>(state.shuffle) / static_cast<float>(kModulus), kLargest);
}

Ran1State Ran1FromTime(LONG seconds)
{
    const LONGLONG magnitude = seconds < 0 ? -static_cast<LONGLONG>(seconds) : seconds;
    Ran1State state;
    // -2^31 is the one magnitude without a positive 32-bit twin; its negative still fits.
    state.seed = static_cast<LONG>(-magnitude);
    return state;
}
