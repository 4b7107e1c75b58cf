#include "platform/win32/LastError.h"

namespace {
// Set on most window calls, a dozen times a message. The libraries that hold it are loaded
// with the program (never opened later on their own), so the fixed per-thread block serves
// and no lookup of the thread's block runs at each access.
[[gnu::tls_model("initial-exec")]] thread_local DWORD lastError = ERROR_SUCCESS;
} // namespace

DWORD GetLastError() { return lastError; }

void SetLastError(DWORD error) { lastError = error; }
