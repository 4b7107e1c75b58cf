/*
 * Forwards theme calls to uxtheme.dll, which it loads at run time. Each forwarding function first
 * asks IsAvailable, which hands gLibrary the call to Instance that loads the module, and gives a
 * fixed answer when that fails. Only then does it build its static entry point object, since
 * Instance throws without the library. Later calls reuse that object but still ask IsAvailable.
 */
#include "controls/UxThemeDLL.h"

#include "controls/RunTimeLibrary.h"
#include "platform/owl/ModuleProc.h"

namespace VYRLinkingUtils {

namespace {

constexpr LPCWSTR kFileName = u"uxtheme.dll";

// Constant-initialised, so it is ready even for a call made while other statics are being
// constructed.
constinit RunTimeLibrary gLibrary{kFileName,
                                  u"The controls draw without visual styles until it is installed beside the program."};

} // namespace

UxThemeDLL::UxThemeDLL() : owl::TModule(kFileName, true, true, false) {}

UxThemeDLL& UxThemeDLL::Instance()
{
    // A local static whose constructor throws stays uninitialised, so a failed load leaves nothing
    // behind and the next call constructs it again.
    static UxThemeDLL module;
    return module;
}

// Being noexcept, this depends on gLibrary to stop what Instance throws when loading fails; an
// exception that got out here would end the program.
bool UxThemeDLL::IsAvailable() noexcept
{
    return gLibrary.IsAvailable([] { Instance(); });
}

HTHEME UxThemeDLL::OpenThemeData(HWND window, LPCWSTR classList)
{
    if (!IsAvailable())
        return nullptr;
    // Binding by name checks no types, so the template arguments, result first and then the
    // parameters, must match the library's function exactly.
    static const owl::TModuleProc2<HTHEME, HWND, LPCWSTR> proc(Instance(), "OpenThemeData");
    return proc(window, classList);
}

HRESULT UxThemeDLL::CloseThemeData(HTHEME theme)
{
    // E_HANDLE counts as FAILED, so ThemeDataHolder::Close would report it as an error.
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc1<HRESULT, HTHEME> proc(Instance(), "CloseThemeData");
    return proc(theme);
}

HRESULT UxThemeDLL::DrawThemeBackground(HTHEME theme, HDC dc, int part, int state, const RECT* rect, const RECT* clip)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc6<HRESULT, HTHEME, HDC, int, int, const RECT*, const RECT*> proc(
        Instance(), "DrawThemeBackground");
    return proc(theme, dc, part, state, rect, clip);
}

// Without the library nothing is written to size, so the result must be checked before size is
// read. The same goes for region and extent in the functions below.
HRESULT UxThemeDLL::GetThemePartSize(HTHEME theme, HDC dc, int part, int state, const RECT* rect, THEMESIZE kind,
                                     SIZE* size)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc7<HRESULT, HTHEME, HDC, int, int, const RECT*, THEMESIZE, SIZE*> proc(
        Instance(), "GetThemePartSize");
    return proc(theme, dc, part, state, rect, kind, size);
}

BOOL UxThemeDLL::IsAppThemed()
{
    if (!IsAvailable())
        return FALSE;
    static const owl::TModuleProc0<BOOL> proc(Instance(), "IsAppThemed");
    return proc();
}

HRESULT UxThemeDLL::GetThemeBackgroundRegion(HTHEME theme, HDC dc, int part, int state, const RECT* rect, HRGN* region)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc6<HRESULT, HTHEME, HDC, int, int, const RECT*, HRGN*> proc(Instance(),
                                                                                            "GetThemeBackgroundRegion");
    return proc(theme, dc, part, state, rect, region);
}

HRESULT UxThemeDLL::DrawThemeText(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                                  DWORD flags2, const RECT* rect)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc9<HRESULT, HTHEME, HDC, int, int, LPCWSTR, int, DWORD, DWORD, const RECT*> proc(
        Instance(), "DrawThemeText");
    return proc(theme, dc, part, state, text, count, flags, flags2, rect);
}

HRESULT UxThemeDLL::GetThemeTextExtent(HTHEME theme, HDC dc, int part, int state, LPCWSTR text, int count, DWORD flags,
                                       const RECT* bounds, RECT* extent)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc9<HRESULT, HTHEME, HDC, int, int, LPCWSTR, int, DWORD, const RECT*, RECT*> proc(
        Instance(), "GetThemeTextExtent");
    return proc(theme, dc, part, state, text, count, flags, bounds, extent);
}

HRESULT UxThemeDLL::DrawThemeParentBackground(HWND window, HDC dc, const RECT* rect)
{
    if (!IsAvailable())
        return E_HANDLE;
    static const owl::TModuleProc3<HRESULT, HWND, HDC, const RECT*> proc(Instance(), "DrawThemeParentBackground");
    return proc(window, dc, rect);
}

} // namespace VYRLinkingUtils
