#include "host/framework/LibraryEntry.h"

#include "host/framework/HOXFrameWork.h"

#include <cstdint>

namespace {

// The registrations that were there before the loader brought the library in.
std::uint64_t gMarkAtAttach = 0;

} // namespace

BOOL DllMain(HINSTANCE /*instance*/, DWORD reason, LPVOID /*reserved*/)
{
    try {
        Hox::HOXFrameWork* framework = Hox::HOXFrameWork::IfMade();
        if (reason == DLL_PROCESS_ATTACH)
            gMarkAtAttach = framework != nullptr ? framework->ClassRegistry().RegistrationMark() : 0;
        else if (reason == DLL_PROCESS_DETACH && framework != nullptr)
            framework->ClassRegistry().ReleaseClassObjectsAfter(gMarkAtAttach);
    } catch (...) {
        // Nothing may stop the loader.
    }
    return TRUE;
}
