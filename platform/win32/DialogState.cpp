#include "platform/win32/DialogState.h"

#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

namespace DialogState {

void Attach(HWND dialog)
{
    if (Of(dialog) == nullptr)
        SetWindowLongPtrW(dialog, kStateSlot, reinterpret_cast<LONG_PTR>(new State));
}

void Detach(HWND dialog)
{
    delete Of(dialog);
    SetWindowLongPtrW(dialog, kStateSlot, 0);
}

State* Of(HWND dialog)
{
    // Other windows' extra bytes mean other things.
    char16_t name[8] = {};
    if (GetClassNameW(dialog, name, 8) == 0 || wcsicmp16(name, WC_DIALOG) != 0)
        return nullptr;
    return reinterpret_cast<State*>(GetWindowLongPtrW(dialog, kStateSlot));
}

} // namespace DialogState
