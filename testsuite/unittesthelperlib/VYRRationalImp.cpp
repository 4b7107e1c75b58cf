/*
 * Reduces a fraction with Euclid's algorithm and moves its sign to the numerator.
 */
#include "testsuite/unittesthelperlib/VYRRationalImp.h"

#include <limits>

namespace VYRRationalImp {

Rational Normalise(LONGLONG numerator, LONGLONG denominator)
{
    if (denominator == 0)
        throw bad_rational("bad rational: zero denominator");
    if (numerator == 0)
        return {0, 1};
    constexpr LONGLONG kLowest = std::numeric_limits<LONGLONG>::min();
    // The lowest 64-bit value has no positive counterpart, so the negations below would overflow.
    if (numerator == kLowest || denominator == kLowest)
        throw bad_rational("bad rational: value out of range");
    LONGLONG a = numerator < 0 ? -numerator : numerator;
    LONGLONG b = denominator < 0 ? -denominator : denominator;
    // For 44100 / 48000 the pair ends at a = 300, which gives 147/160. Neither input is zero here,
    // so `a` ends above zero and can be divided by.
    while (b != 0) {
        const LONGLONG rest = a % b;
        a = b;
        b = rest;
    }
    Rational reduced{numerator / a, denominator / a};
    if (reduced.denominator < 0)
        reduced = {-reduced.numerator, -reduced.denominator};
    return reduced;
}

} // namespace VYRRationalImp
