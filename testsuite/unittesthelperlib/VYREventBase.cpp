/*
 * Compares two events with tolerances for time and value, and formats one as text. Both work on
 * the time that TimeOf adds up from the tick and its offset.
 */
#include "testsuite/unittesthelperlib/VYREventBase.h"

#include "base/OStringStream.h"

#include <cmath>

namespace {

double TimeOf(const VYREventBase& event)
{
    return static_cast<double>(event.mPosition.mTickPosition) + static_cast<double>(event.mPosition.mTickOffset);
}

} // namespace

namespace stdtests {

bool VYREventBasehelper::same(const VYREventBase& a, const VYREventBase& b)
{
    if (std::fabs(TimeOf(a) - TimeOf(b)) >= 0.001)
        return false;
    const bool aFinite = std::isfinite(a.mValue);
    if (aFinite != std::isfinite(b.mValue))
        return false;
    // Two values that are not finite count as equal, whether NaN or infinity. Two tiny ones must
    // be settled before the division, since 0 / 0 gives NaN, which would compare as different.
    if (!aFinite || (std::fabs(a.mValue) < 1e-12 && std::fabs(b.mValue) < 1e-12))
        return true;
    // The difference is measured against a's value: 100 and 100.0005 give 0.000005 and match, 100
    // and 100.002 give 0.00002 and do not.
    return std::fabs(a.mValue - b.mValue) / std::fabs(a.mValue) < 1e-5;
}

} // namespace stdtests

VYR::String FormatEventText(const VYREventBase& event)
{
    VYR::OStringStream text;
    text << u"[" << TimeOf(event) << u", " << event.mValue << u"]";
    return text.str();
}
