/*
 * Scales an integer by a fraction, working on magnitudes in 64 bits and putting the sign back
 * last.
 */
#include "platform/gdi/MulDiv.h"

#include <cstdint>
#include <limits>

int MulDiv(int number, int numerator, int denominator)
{
    if (denominator == 0)
        return -1;
    const std::int64_t product = static_cast<std::int64_t>(number) * numerator;
    const bool negative = (product < 0) != (denominator < 0);
    const std::int64_t magnitude = product < 0 ? -product : product;
    const std::int64_t divisor = denominator < 0 ? -static_cast<std::int64_t>(denominator) : denominator;
    // Adding half the divisor rounds: -7 * 1 / 2 gives (7 + 1) / 2 = 4, returned as -4.
    const std::int64_t quotient = (magnitude + divisor / 2) / divisor;
    if (quotient > std::numeric_limits<int>::max())
        return -1;
    return static_cast<int>(negative ? -quotient : quotient);
}
