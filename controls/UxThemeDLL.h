// The theme library, loaded on first use and kept until the module unloads, with its entry
// points bound by name on first call. Controls call these only when the theming gate holds
// (Theming.h); where the library cannot be had they answer as a system without visual styles
// would, so that the controls draw classic, and the reason goes to the error line once.
#pragma once

#include "platform/owl/Module.h"
#include "platform/uxtheme/UxTheme.h"

namespace VYRLinkingUtils {

class UxThemeDLL : public owl::TModule {
public:
    // The one module of the process; throws owl::TXInvalidModule when the library cannot be
    // loaded (and tries again on the next call).
    static UxThemeDLL& Instance();
    // Whether the library is loaded or can be loaded now.
    static bool IsAvailable() noexcept;

    // Each passes its arguments through unchanged. Without the library: null theme data,
    // E_HANDLE for calls about theme data (there can be none), FALSE from IsAppThemed. An
    // entry point that the library lacks throws owl::TXInvalidModule.
    static HTHEME OpenThemeData(HWND window, LPCWSTR classList);
    static HRESULT CloseThemeData(HTHEME theme);
    static HRESULT DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip);
    static HRESULT GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind,
                                    SIZE* size);
    static BOOL IsAppThemed();
    static HRESULT GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HRGN* region);
    static HRESULT DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                                 DWORD flags2, const RECT* rect);
    static HRESULT GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                                      const RECT* bounds, RECT* extent);
    static HRESULT DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect);

private:
    UxThemeDLL();
};

} // namespace VYRLinkingUtils
