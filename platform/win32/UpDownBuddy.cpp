// The buddy's subclass: one record per buddy window, naming the procedure it replaced and the
// up-down it serves (none once that one let go while another subclass sat above this one).
#include "platform/win32/UpDownControl.h"

#include "platform/win32/KeyboardInput.h"
#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <mutex>
#include <unordered_map>

namespace UpDownBuddy {
namespace {

struct Subclass {
    WNDPROC previous = nullptr;
    HWND upDown = nullptr;
};

struct Subclasses {
    std::mutex lock;
    std::unordered_map<HWND, Subclass> byBuddy;
};

// Never torn down: windows may go in static destructors.
Subclasses& Table()
{
    static auto* table = new Subclasses;
    return *table;
}

bool Find(HWND buddy, Subclass& found)
{
    Subclasses& table = Table();
    std::lock_guard guard(table.lock);
    auto entry = table.byBuddy.find(buddy);
    if (entry == table.byBuddy.end())
        return false;
    found = entry->second;
    return true;
}

void Forget(HWND buddy)
{
    Subclasses& table = Table();
    std::lock_guard guard(table.lock);
    table.byBuddy.erase(buddy);
}

bool TakesArrowKeys(HWND upDown)
{
    return upDown != nullptr && IsWindow(upDown) &&
           (static_cast<DWORD>(GetWindowLongW(upDown, GWL_STYLE)) & UDS_ARROWKEYS) && IsWindowEnabled(upDown);
}

LRESULT CALLBACK BuddyProcedure(HWND buddy, UINT message, WPARAM wParam, LPARAM lParam)
{
    Subclass subclass;
    if (!Find(buddy, subclass))
        return DefWindowProcW(buddy, message, wParam, lParam);
    if (message == WM_KEYDOWN && (wParam == VK_UP || wParam == VK_DOWN) && TakesArrowKeys(subclass.upDown))
        return SendMessageW(subclass.upDown, WM_KEYDOWN, wParam, lParam);
    const LRESULT result = CallWindowProcW(subclass.previous, buddy, message, wParam, lParam);
    if (message == WM_NCDESTROY)
        Forget(buddy);
    return result;
}

} // namespace

void Attach(HWND upDown, HWND buddy)
{
    Subclasses& table = Table();
    {
        std::lock_guard guard(table.lock);
        auto entry = table.byBuddy.find(buddy);
        if (entry != table.byBuddy.end()) {
            entry->second.upDown = upDown;
            return;
        }
    }
    // Recorded before the procedure changes, so that no message finds the buddy unrecorded.
    const auto current = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC));
    {
        std::lock_guard guard(table.lock);
        table.byBuddy[buddy] = Subclass{current, upDown};
    }
    SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&BuddyProcedure));
}

void Detach(HWND upDown, HWND buddy)
{
    Subclasses& table = Table();
    WNDPROC previous = nullptr;
    {
        std::lock_guard guard(table.lock);
        auto entry = table.byBuddy.find(buddy);
        if (entry == table.byBuddy.end() || entry->second.upDown != upDown)
            return;
        entry->second.upDown = nullptr;
        previous = entry->second.previous;
    }
    if (!IsWindow(buddy)) {
        Forget(buddy);
        return;
    }
    if (reinterpret_cast<WNDPROC>(GetWindowLongPtrW(buddy, GWLP_WNDPROC)) == &BuddyProcedure) {
        SetWindowLongPtrW(buddy, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
        Forget(buddy);
    }
}

} // namespace UpDownBuddy
