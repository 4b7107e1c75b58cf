// The shell-scaling library, loaded on first use and kept until the module unloads, with
// GetDpiForMonitor bound by name on first call. Where the library cannot be had, the query
// fails (E_NOTIMPL) and the reason goes to the error line once.
#pragma once

#include "platform/owl/Module.h"
#include "platform/shcore/ShellScaling.h"

namespace VYRLinkingUtils {

class ShcoreDLL : public owl::TModule {
public:
    // The one module of the process; throws owl::TXInvalidModule when the library cannot be
    // loaded (and tries again on the next call).
    static ShcoreDLL& Instance();
    static bool IsAvailable() noexcept;

    // Passes its arguments through unchanged.
    static HRESULT GetDpiForMonitor(HMONITOR monitor, MONITOR_DPI_TYPE kind, UINT* dpiX, UINT* dpiY);

private:
    ShcoreDLL();
};

} // namespace VYRLinkingUtils
