// RECURRA_ASSERT: an invariant of the code, checked in the development and sanitizer builds
// (NDEBUG undefined) and compiled out of the release build, where the condition is not run.
//
//   RECURRA_ASSERT(length <= capacity && "a representation's text fits its capacity");
//
// A failure writes the condition and where it stands to standard error and aborts. Only for
// what the code itself guarantees: outside input is checked and refused with an error instead.
#pragma once

#include <cstdio>
#include <cstdlib>

[[noreturn]] inline void RecurraAssertionFailed(const char* condition, const char* file, int line,
                                                const char* function) noexcept
{
    std::fprintf(stderr, "%s:%d: %s: assertion failed: %s\n", file, line, function, condition);
    std::fflush(stderr);
    std::abort();
}

#ifdef NDEBUG
// The condition stays compiled, unevaluated, so that what only an assertion reads still counts
// as used.
#define RECURRA_ASSERT(condition) static_cast<void>(sizeof((condition) ? 1 : 0))
#else
#define RECURRA_ASSERT(condition)                                                                                      \
    ((condition) ? static_cast<void>(0) : RecurraAssertionFailed(#condition, __FILE__, __LINE__, __func__))
#endif
