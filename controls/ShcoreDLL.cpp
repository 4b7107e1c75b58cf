#include "controls/ShcoreDLL.h"

#include "controls/LibraryAbsence.h"
#include "platform/owl/InvalidModule.h"
#include "platform/owl/ModuleProc.h"

#include <atomic>

namespace VYRLinkingUtils {

namespace {

std::atomic<bool> gAbsenceReported{false};

} // namespace

ShcoreDLL::ShcoreDLL() : owl::TModule(u"shcore.dll", true, true, false) {}

ShcoreDLL& ShcoreDLL::Instance()
{
    static ShcoreDLL module;
    return module;
}

bool ShcoreDLL::IsAvailable() noexcept
{
    try {
        Instance();
        return true;
    } catch (const owl::TXInvalidModule& error) {
        ReportLibraryAbsence(gAbsenceReported, error.why(),
                             u"The controls scale by the screen's DPI, not each monitor's, until it is installed "
                             u"beside the program.");
        return false;
    }
}

HRESULT ShcoreDLL::GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE kind, UINT* dpiX, UINT* dpiY)
{
    if (!IsAvailable())
        return E_NOTIMPL;
    static const owl::TModuleProc4<HRESULT, HMONITOR, MONITOR_DPI_TYPE, UINT*, UINT*> proc(Instance(),
                                                                                           "GetDpiForMonitor");
    return proc(monitor, kind, dpiX, dpiY);
}

} // namespace VYRLinkingUtils
