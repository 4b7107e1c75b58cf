/*
 * While mFailed is clear the builder is called straight away; after a failure LoadLibraryW must
 * succeed first, so the exception is risked only when the file can be loaded.
 */
#include "controls/RunTimeLibrary.h"

#include "controls/LibraryAbsence.h"
#include "platform/owl/InvalidModule.h"
#include "platform/win32/Library.h"

namespace VYRLinkingUtils {

bool RunTimeLibrary::IsAvailable(void (*buildModule)()) noexcept
{
    if (!mFailed.load(std::memory_order_acquire))
        return Build(buildModule);
    HMODULE probe = LoadLibraryW(mFileName);
    if (probe == nullptr)
        return false;
    // The probe's reference keeps the library loaded while the module loads it again.
    const bool built = Build(buildModule);
    FreeLibrary(probe);
    return built;
}

bool RunTimeLibrary::Build(void (*buildModule)()) noexcept
{
    try {
        buildModule();
        // Clearing the flag lets later calls reach the builder directly again, without the probe.
        mFailed.store(false, std::memory_order_release);
        return true;
    } catch (const owl::TXInvalidModule& error) {
        mFailed.store(true, std::memory_order_release);
        ReportLibraryAbsence(mReported, error.why(), mConsequence);
        return false;
    }
}

} // namespace VYRLinkingUtils
