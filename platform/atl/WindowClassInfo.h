// The window class of a window implementation, registered once on its first window and
// unregistered when the image that declared it unloads.
#pragma once

#include "platform/win32/Window.h"

namespace ATL {

class CWndClassInfo {
public:
    // A null name makes one of the form "ATL:" and this object's address.
    CWndClassInfo(LPCWSTR className, UINT style, HBRUSH background) noexcept;
    ~CWndClassInfo();
    CWndClassInfo(const CWndClassInfo&) = delete;
    CWndClassInfo& operator=(const CWndClassInfo&) = delete;

    // Registers the class with `procedure` under the instance of the image holding the procedure,
    // on the first call only; answers the atom, 0 (with the window manager's last error) when
    // the registration failed, so that the next call tries again.
    ATOM Register(WNDPROC procedure);
    HINSTANCE Instance() const noexcept { return m_wc.hInstance; }

    WNDCLASSEXW m_wc{};
    ATOM m_atom = 0;

private:
    WCHAR mAutoName[5 + 2 * sizeof(void*) + 1] = {};
};

} // namespace ATL

// Declares the class of a window implementation; the default has no background brush, as the
// windows of this system paint their whole client area.
#define DECLARE_WND_CLASS_EX(WndClassName, style, bkgnd)                                                               \
    static ATL::CWndClassInfo& GetWndClassInfo()                                                                       \
    {                                                                                                                  \
        static ATL::CWndClassInfo info(WndClassName, style, reinterpret_cast<HBRUSH>(bkgnd));                          \
        return info;                                                                                                   \
    }

#define DECLARE_WND_CLASS(WndClassName) DECLARE_WND_CLASS_EX(WndClassName, CS_HREDRAW | CS_VREDRAW | CS_DBLCLKS, 0)
