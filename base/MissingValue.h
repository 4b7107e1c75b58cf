// The marker of a double that holds no value: a quiet NaN with a fixed bit pattern, so that
// stored values keep it exactly. Compare by bit pattern, never by equality.
#pragma once

#include <bit>
#include <cstdint>

namespace VYR {

inline constexpr std::uint64_t kMissingValueBits = 0x7FF8700000000000ULL;
inline constexpr double MissingValue = std::bit_cast<double>(kMissingValueBits);

inline constexpr bool IsMissingValue(double value)
{
    return std::bit_cast<std::uint64_t>(value) == kMissingValueBits;
}

} // namespace VYR
