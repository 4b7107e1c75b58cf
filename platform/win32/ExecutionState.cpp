/*
 * Logs each request to stay awake and keeps the last continuous one as the state in force, both
 * guarded by one mutex.
 */
#include "platform/win32/ExecutionState.h"

#include <mutex>

namespace {

struct PowerState {
    std::mutex lock;
    EXECUTION_STATE current = ES_CONTINUOUS;
    std::vector<EXECUTION_STATE> requests;
};

PowerState& State()
{
    // Never deleted, so it can still be used while static objects are destroyed at exit.
    static auto* state = new PowerState;
    return *state;
}

} // namespace

EXECUTION_STATE SetThreadExecutionState(EXECUTION_STATE state)
{
    PowerState& power = State();
    std::lock_guard guard(power.lock);
    EXECUTION_STATE previous = power.current;
    // One-off requests are logged too, though they leave the current state alone.
    power.requests.push_back(state);
    if (state & ES_CONTINUOUS)
        power.current = state;
    return previous;
}

namespace PlatformPower {

EXECUTION_STATE CurrentState()
{
    PowerState& power = State();
    std::lock_guard guard(power.lock);
    return power.current;
}

std::vector<EXECUTION_STATE> Requests()
{
    PowerState& power = State();
    std::lock_guard guard(power.lock);
    return power.requests;
}

void Reset()
{
    PowerState& power = State();
    std::lock_guard guard(power.lock);
    power.current = ES_CONTINUOUS;
    power.requests.clear();
}

} // namespace PlatformPower
