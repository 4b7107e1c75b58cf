/*
 * Keeps one process-wide flag, read from the environment on first use, that the setter and getter
 * share through a function-local atomic.
 */
#include "platform/win32/VisualStyles.h"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace {

std::atomic<bool>& Themed()
{
    static std::atomic<bool> themed{[] {
        const char* value = std::getenv("RECURRA_APP_THEMED");
        // Only an exact "0" turns it off; "00" leaves it on.
        return value == nullptr || std::strcmp(value, "0") != 0;
    }()};
    return themed;
}

} // namespace

namespace PlatformVisualStyles {

void SetAppThemed(bool themed) { Themed().store(themed); }
bool AppThemed() { return Themed().load(); }

} // namespace PlatformVisualStyles
