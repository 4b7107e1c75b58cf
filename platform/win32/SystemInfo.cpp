/*
 * Fills a SYSTEM_INFO from compile-time architecture checks, sysconf and fixed values; a null
 * pointer is ignored.
 */
#include "platform/win32/SystemInfo.h"

#include <unistd.h>

#include <algorithm>

void GetSystemInfo(LPSYSTEM_INFO info)
{
    if (info == nullptr)
        return;
    *info = SYSTEM_INFO{};
#if defined(__x86_64__)
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_AMD64;
    info->dwProcessorType = 8664;
#elif defined(__aarch64__)
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_ARM64;
#elif defined(__i386__)
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_INTEL;
    info->dwProcessorType = 586;
#else
    info->wProcessorArchitecture = PROCESSOR_ARCHITECTURE_UNKNOWN;
#endif
    const long pageSize = sysconf(_SC_PAGESIZE);
    // sysconf answers -1 on failure, hence the fallback.
    info->dwPageSize = pageSize > 0 ? static_cast<DWORD>(pageSize) : 4096;
    info->lpMinimumApplicationAddress = reinterpret_cast<LPVOID>(0x10000);
    info->lpMaximumApplicationAddress = reinterpret_cast<LPVOID>(0x7FFFFFFEFFFFull);
    // The clamp also turns a failed query (-1) into one processor.
    const long processors = std::clamp(sysconf(_SC_NPROCESSORS_ONLN), 1L, 64L);
    info->dwNumberOfProcessors = static_cast<DWORD>(processors);
    // One low bit per processor: 4 give 10000 binary minus 1, or 1111. The case of 64 is apart
    // because shifting a 64-bit value by 64 is undefined.
    info->dwActiveProcessorMask = processors >= 64 ? ~DWORD_PTR{0} : (DWORD_PTR{1} << processors) - 1;
    info->dwAllocationGranularity = 0x10000;
    info->wProcessorLevel = 6;
}
