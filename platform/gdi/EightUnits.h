// Eight UTF-16 units read and tested at once, for the scans of a text that run at each paint.
#pragma once

#include <cstdint>
#include <cstring>

namespace EightUnits {

using Units = std::uint16_t __attribute__((vector_size(16)));

// The eight units from `text` on.
inline Units Load(const char16_t* text)
{
    Units units;
    std::memcpy(&units, text, sizeof units);
    return units;
}

// Whether any lane of a comparison of units is true.
template <class Mask> inline bool Any(Mask mask)
{
    static_assert(sizeof(Mask) == 16, "a mask of eight units");
    using TwoHalves = std::uint64_t __attribute__((vector_size(16)));
    const auto halves = reinterpret_cast<TwoHalves>(mask);
    return (halves[0] | halves[1]) != 0;
}

} // namespace EightUnits
