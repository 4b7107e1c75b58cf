// One event as an event enumerator's Next writes it: 16 bytes, the host's KymoEventRecord. Its
// time in ticks is mTickPosition + mTickOffset.
#pragma once

#include "base/String.h"
#include "host/api/IEventEnum.h"

#include <cstddef>

struct VYREventBase {
    struct Position {
        LONG mTickPosition = 0;
        float mTickOffset = 0.0f; // may be negative
    } mPosition;
    double mValue = 0.0;
};

static_assert(sizeof(VYREventBase) == sizeof(KymoEventRecord));
static_assert(offsetof(VYREventBase, mValue) == offsetof(KymoEventRecord, value));

namespace stdtests {

struct VYREventBasehelper {
    // The same event: times within 0.001 tick, both values finite or neither, and finite values
    // within a relative 1e-5 unless both are below 1e-12.
    static bool same(const VYREventBase& a, const VYREventBase& b);
};

} // namespace stdtests

// "[time, value]", the time in ticks.
VYR::String FormatEventText(const VYREventBase& event);
