// A thread-safe one-time step over INIT_ONCE whose step may throw. The exception is carried
// past InitOnceExecuteOnce (which must not be unwound) and thrown again to the caller; like a
// step that answers false, it leaves the guard unset so that a later call tries again.
#pragma once

#include "platform/win32/InitOnce.h"

#include <exception>

template <typename Step> bool RunOnce(INIT_ONCE& guard, Step step)
{
    struct Call {
        Step& step;
        std::exception_ptr error;
    } call{step, nullptr};
    BOOL done = InitOnceExecuteOnce(
        &guard,
        [](PINIT_ONCE, PVOID parameter, PVOID*) -> BOOL {
            auto* current = static_cast<Call*>(parameter);
            try {
                return current->step() ? TRUE : FALSE;
            } catch (...) {
                current->error = std::current_exception();
                return FALSE;
            }
        },
        &call, nullptr);
    if (call.error)
        std::rethrow_exception(call.error);
    return done != FALSE;
}
