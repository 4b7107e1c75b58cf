// Exact ratios of sample rates: reduced, the sign on the numerator.
#pragma once

#include "platform/win32/WinTypes.h"

#include <stdexcept>

namespace VYRRationalImp {

class bad_rational : public std::domain_error {
public:
    explicit bad_rational(const char* what) : std::domain_error(what) {}
};

struct Rational {
    LONGLONG numerator;
    LONGLONG denominator;
};

// numerator / denominator reduced by their greatest common divisor; 0 gives 0/1. Throws
// bad_rational for a zero denominator, and for values whose sign cannot be turned (the most
// negative 64-bit number).
Rational Normalise(LONGLONG numerator, LONGLONG denominator);

} // namespace VYRRationalImp
