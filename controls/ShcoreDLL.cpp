/*
 * Each query asks gLibrary first, and only when the library can be had does it use the
 * function-local module and the procedure bound by name.
 */
#include "controls/ShcoreDLL.h"

#include "controls/RunTimeLibrary.h"
#include "platform/owl/ModuleProc.h"

namespace VYRLinkingUtils {

namespace {

constexpr LPCWSTR kFileName = u"shcore.dll";

// With constinit the object is ready before any constructor runs at start-up.
constinit RunTimeLibrary gLibrary{kFileName,
                                  u"The controls scale by the screen's DPI, not each monitor's, until it is installed "
                                  u"beside the program."};

} // namespace

ShcoreDLL::ShcoreDLL() : owl::TModule(kFileName, true, true, false) {}

ShcoreDLL& ShcoreDLL::Instance()
{
    static ShcoreDLL module;
    return module;
}

bool ShcoreDLL::IsAvailable() noexcept
{
    return gLibrary.IsAvailable([] { Instance(); });
}

HRESULT ShcoreDLL::GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE kind, UINT* dpiX, UINT* dpiY)
{
    if (!IsAvailable())
        return E_NOTIMPL;
    // Binding calls Instance(), which can throw, so it must stay behind the check above.
    static const owl::TModuleProc4<HRESULT, HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*> proc(Instance(),
                                                                                           "GetDpiForMonitor");
    return proc(monitor, kind, dpiX, dpiY);
}

} // namespace VYRLinkingUtils
