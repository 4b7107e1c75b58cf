/*
 * Answers process and thread ids, and ends the process unless an installed hook takes the exit
 * code instead.
 */
#include "platform/win32/Process.h"

#include <cstdlib>
#include <mutex>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

std::mutex& HookLock()
{
    static auto* lock = new std::mutex;
    return *lock;
}

PlatformProcess::ExitHook& Hook()
{
    static auto* hook = new PlatformProcess::ExitHook;
    return *hook;
}

} // namespace

DWORD GetCurrentProcessId()
{
    // Asked for every window message; the process keeps its id.
    static const DWORD id = static_cast<DWORD>(getpid());
    return id;
}

// Not cached like the process id, since each thread has its own.
DWORD GetCurrentThreadId() { return static_cast<DWORD>(syscall(SYS_gettid)); }

void ExitProcess(UINT exitCode)
{
    PlatformProcess::ExitHook hook;
    {
        // Copied under the lock but called outside it, so the hook may itself call SetExitHook.
        std::lock_guard guard(HookLock());
        hook = Hook();
    }
    if (hook) {
        hook(static_cast<int>(exitCode));
        // With a hook, control returns to the caller.
        return;
    }
    std::exit(static_cast<int>(exitCode));
}

namespace PlatformProcess {

ExitHook SetExitHook(ExitHook hook)
{
    std::lock_guard guard(HookLock());
    ExitHook previous = std::move(Hook());
    Hook() = std::move(hook);
    return previous;
}

} // namespace PlatformProcess
