/*
 * Gives a PanelWindow object its popup window and routes that window's messages to it. The window
 * class is registered at the first creation, and the object's pointer travels in the window's user
 * data. Either side may end first: ReleaseWindow unhooks the object before destroying the window,
 * while WM_NCDESTROY unhooks a window that is going by itself.
 */
#include "ui/PanelWindow.h"

#include "platform/win32/Window.h"

namespace KymoRecurra {

namespace {

constexpr LPCWSTR kClassName = u"RecurraPanel";
// Without WS_VISIBLE the window starts hidden, and it is created with no size.
constexpr DWORD kStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;

// The class goes with the module: its procedure lives in the module's code.
class ClassRegistration {
public:
    ClassRegistration() = default;
    ClassRegistration(const ClassRegistration&) = delete;
    ClassRegistration& operator=(const ClassRegistration&) = delete;
    ~ClassRegistration()
    {
        if (mRegistered)
            UnregisterClassW(kClassName, mInstance);
    }

    // Only the first success counts: later calls ignore their arguments, while a failed
    // registration is tried again next time.
    bool Ensure(HINSTANCE instance, WNDPROC procedure)
    {
        if (mRegistered)
            return true;
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.lpfnWndProc = procedure;
        windowClass.hInstance = instance;
        windowClass.lpszClassName = kClassName;
        if (RegisterClassExW(&windowClass) == 0)
            return false;
        mRegistered = true;
        mInstance = instance;
        return true;
    }

private:
    bool mRegistered = false;
    HINSTANCE mInstance = nullptr;
};

constinit ClassRegistration gClass;

PanelWindow* Hooked(HWND window)
{
    return reinterpret_cast<PanelWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

} // namespace

LPCWSTR PanelWindow::ClassName() noexcept
{
    return kClassName;
}

PanelWindow::~PanelWindow()
{
    ReleaseWindow();
}

bool PanelWindow::CreatePanelWindow(HINSTANCE module, HWND owner, LPCWSTR caption)
{
    if (mHandle != nullptr || !gClass.Ensure(module, &PanelWindow::Route))
        return false;
    // Hooked from WM_NCCREATE on, through the creation parameter.
    if (CreateWindowExW(0, kClassName, caption, kStyle, 0, 0, 0, 0, owner, nullptr, module, this) != nullptr)
        return true;
    // Route may have set the handle before creation failed.
    mHandle = nullptr;
    return false;
}

LRESULT PanelWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcW(mHandle, message, wParam, lParam);
}

void PanelWindow::ReleaseWindow() noexcept
{
    HWND window = mHandle;
    if (window == nullptr)
        return;
    // Both links are cut first because DestroyWindow sends its messages before it returns: Route
    // then finds no panel, so neither WindowProc nor WindowGone runs on an object that may be in
    // its destructor.
    mHandle = nullptr;
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    DestroyWindow(window);
}

LRESULT CALLBACK PanelWindow::Route(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lParam);
        if (auto* panel = static_cast<PanelWindow*>(creation->lpCreateParams)) {
            panel->mHandle = window;
            SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(panel));
        }
        DefWindowProcW(window, message, wParam, lParam);
        return TRUE;
    }
    // Some messages, such as WM_GETMINMAXINFO, can arrive before WM_NCCREATE, when no panel is
    // hooked yet.
    PanelWindow* panel = Hooked(window);
    if (panel == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        // Cleared before WindowGone, so that if the object is destroyed there, ReleaseWindow finds
        // no handle and does not destroy the window again.
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        panel->mHandle = nullptr;
        // Nothing of the object is touched after this.
        panel->WindowGone();
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return panel->WindowProc(message, wParam, lParam);
}

} // namespace KymoRecurra
