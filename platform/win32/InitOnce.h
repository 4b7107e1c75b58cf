// One-time initialisation that is safe on any thread and needs no constructor, so that it
// can guard state used during static initialisation.
#pragma once

#include "platform/win32/WinTypes.h"

struct INIT_ONCE {
    LONG state; // 0 not run, 1 running, 2 done
    void* context;
};
using PINIT_ONCE = INIT_ONCE*;
using PINIT_ONCE_FN = BOOL (*)(PINIT_ONCE initOnce, PVOID parameter, PVOID* context);

#define INIT_ONCE_STATIC_INIT {0, nullptr}

// Runs `function` exactly once across all threads; callers that arrive while it runs wait for
// it. A function that answers FALSE leaves the guard unset, so a later call tries again.
BOOL InitOnceExecuteOnce(PINIT_ONCE initOnce, PINIT_ONCE_FN function, PVOID parameter, LPVOID* context);
