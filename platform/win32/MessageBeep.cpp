/*
 * Counts beeps in one process-wide atomic, so threads can beep, read and reset without a lock.
 */
#include "platform/win32/MessageBeep.h"

#include <atomic>

namespace {

std::atomic<std::size_t> gBeeps{0};

} // namespace

BOOL MessageBeep(UINT /*type*/)
{
    ++gBeeps;
    return TRUE;
}

namespace PlatformSound {

std::size_t BeepCount()
{
    return gBeeps.load();
}

void ResetBeeps()
{
    gBeeps = 0;
}

} // namespace PlatformSound
