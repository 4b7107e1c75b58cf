/*
 * Runs an initialiser under a three-state guard: the thread that swaps not-run for running calls
 * the function, while others yield and look again until the state changes. The function must not
 * enter the same guard itself, as it would wait for its own end.
 */
#include "platform/win32/InitOnce.h"

#include <thread>

namespace {
constexpr LONG kNotRun = 0;
constexpr LONG kRunning = 1;
constexpr LONG kDone = 2;
} // namespace

BOOL InitOnceExecuteOnce(PINIT_ONCE initOnce, PINIT_ONCE_FN function, PVOID parameter, LPVOID* context)
{
    for (;;) {
        LONG state = __atomic_load_n(&initOnce->state, __ATOMIC_ACQUIRE);
        if (state == kDone) {
            if (context)
                *context = initOnce->context;
            return TRUE;
        }
        if (state == kNotRun) {
            LONG expected = kNotRun;
            if (__atomic_compare_exchange_n(&initOnce->state, &expected, kRunning, false, __ATOMIC_ACQ_REL,
                                            __ATOMIC_ACQUIRE)) {
                PVOID produced = nullptr;
                BOOL ok = function(initOnce, parameter, &produced);
                if (ok) {
                    // The context is written before the release store of kDone, so a thread whose
                    // acquire load sees kDone also sees the context.
                    initOnce->context = produced;
                    __atomic_store_n(&initOnce->state, kDone, __ATOMIC_RELEASE);
                    if (context)
                        *context = produced;
                    return TRUE;
                }
                __atomic_store_n(&initOnce->state, kNotRun, __ATOMIC_RELEASE);
                return FALSE;
            }
            continue;
        }
        std::this_thread::yield(); // another thread runs the function
    }
}
