// A library that the module loads by name at run time and asks, before every call into it,
// whether it can be had. Its module object is built by a function of the caller's (a
// function-local static, which throws owl::TXInvalidModule when the library cannot be loaded
// and is built again on the next call). Once that has failed, the library is only probed with
// LoadLibraryW until it loads, so that a missing library costs no exception on every paint;
// the failure goes to the error line once.
#pragma once

#include "platform/win32/WinTypes.h"

#include <atomic>
#include <string_view>

namespace VYRLinkingUtils {

class RunTimeLibrary {
public:
    // `consequence` follows the reason on the error line; both strings outlive the object.
    constexpr RunTimeLibrary(LPCWSTR fileName, std::u16string_view consequence) noexcept
        : mFileName(fileName), mConsequence(consequence)
    {
    }
    RunTimeLibrary(const RunTimeLibrary&) = delete;
    RunTimeLibrary& operator=(const RunTimeLibrary&) = delete;

    // Whether `buildModule` has built the module, now or before; false when it throws
    // owl::TXInvalidModule, or after that while the library still does not load.
    bool IsAvailable(void (*buildModule)()) noexcept;

private:
    bool Build(void (*buildModule)()) noexcept;

    LPCWSTR mFileName;
    std::u16string_view mConsequence;
    std::atomic<bool> mFailed{false};   // the last build threw: probe before building again
    std::atomic<bool> mReported{false}; // the failure is on the error line
};

} // namespace VYRLinkingUtils
