// The buddy's subclass: one record per buddy window, naming the procedure it replaced and the
// up-down it serves (none once that one let go while another subclass sat above this one).
#include "platform/win32/UpDownControl.h"

#include "platform/win32/KeyboardInput.h"
#include "platform/win32/PerWindowValues.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

namespace UpDownBuddy {
namespace {

struct Subclass {
    WNDPROC previous = nullptr;
    HWND upDown = nullptr;
};

// Never torn down: windows may go in static destructors.
PerWindowValues<Subclass>& Table()
{
    static auto* table = new PerWindowValues<Subclass>;
    return *table;
}

bool TakesArrowKeys(HWND upDown)
{
    return upDown != nullptr && IsWindow(upDown) &&
           (static_cast<DWORD>(GetWindowLongW(upDown, GWL_STYLE)) & UDS_ARROWKEYS) && IsWindowEnabled(upDown);
}

LRESULT CALLBACK BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    Subclass subclass;
    if (!Table().Find(buddy, subclass))
        return DefWindowProcW(buddy, message, wParam, lParam);
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && TakesArrowKeys(subclass.upDown))
        return SendMessageW(subclass.upDown, WM_KEYDOWN, wParam, lParam);
    const LRESULT result = CallWindowProcW(subclass.previous, buddy, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        Table().Forget(buddy);
    return result;
}

} // namespace

void Attach(HWND upDown, HWND buddy)
{
    if (Table().Update(buddy, [upDown](Subclass& subclass) { subclass.upDown = upDown; }))
        return;
    // Recorded before the procedure changes, so that no message finds the buddy unrecorded.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC));
    Table().Store(buddy, Subclass{current, upDown});
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProcedure));
}

void Detach(HWND upDown, HWND buddy)
{
    WNDPROC previous = nullptr;
    bool served = false;
    Table().Update(buddy, [&](Subclass& subclass) {
        if (subclass.upDown != upDown)
            return;
        subclass.upDown = nullptr;
        previous = subclass.previous;
        served = true;
    });
    if (!served)
        return;
    if (!IsWindow(buddy)) {
        Table().Forget(buddy);
        return;
    }
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)) == &BuddyProcedure) {
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Table().Forget(buddy);
    }
}

} // namespace UpDownBuddy
