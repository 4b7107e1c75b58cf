/*
 * Packs a State into three pointer-sized slots of a dialog window's extra bytes and unpacks it
 * again. Write and Read share one layout: the font, then the flags with the default id above them,
 * then the result. Both check the window's class first and do nothing to any other window.
 */
#include "platform/win32/DialogState.h"

#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"

namespace DialogState {

namespace {

constexpr int kFontSlot = kStateSlot;
constexpr int kFlagsSlot = kStateSlot + static_cast<int>(sizeof(LONG_PTR));
constexpr int kResultSlot = kFlagsSlot + static_cast<int>(sizeof(LONG_PTR));

constexpr LONG_PTR kOwnsFont = 0x1;
constexpr LONG_PTR kModal = 0x2;
constexpr LONG_PTR kEnded = 0x4;
constexpr LONG_PTR kHasDefaultId = 0x8;
constexpr int kDefaultIdShift = 16;

bool IsDialog(HWND window)
{
    // Other windows' extra bytes mean other things.
    char16_t name[8] = {};
    // Seven characters fit beside the terminator, one more than "#32770" has, so a longer name
    // that gets cut cannot match.
    return GetClassNameW(window, name, 8) != 0 && wcsicmp16(name, WC_DIALOG) == 0;
}

} // namespace

bool Read(HWND dialog, State& state)
{
    if (!IsDialog(dialog))
        return false;
    const LONG_PTR flags = GetWindowLongPtrW(dialog, kFlagsSlot);
    state.font = static_cast<WPARAM>(GetWindowLongPtrW(dialog, kFontSlot));
    state.ownsFont = (flags & kOwnsFont) != 0;
    state.modal = (flags & kModal) != 0;
    state.ended = (flags & kEnded) != 0;
    state.hasDefaultId = (flags & kHasDefaultId) != 0;
    state.defaultId = static_cast<WORD>(flags >> kDefaultIdShift);
    state.result = GetWindowLongPtrW(dialog, kResultSlot);
    return true;
}

void Write(HWND dialog, const State& state)
{
    if (!IsDialog(dialog))
        return;
    // The id sits above the flag bits: id 5 with kModal gives 0x50002, and Read shifts the 5 back
    // out.
    const LONG_PTR flags = (state.ownsFont ? kOwnsFont : 0) | (state.modal ? kModal : 0) | (state.ended ? kEnded : 0) |
                           (state.hasDefaultId ? kHasDefaultId : 0) |
                           (static_cast<LONG_PTR>(state.defaultId) << kDefaultIdShift);
    SetWindowLongPtrW(dialog, kFontSlot, static_cast<LONG_PTR>(state.font));
    SetWindowLongPtrW(dialog, kFlagsSlot, flags);
    SetWindowLongPtrW(dialog, kResultSlot, state.result);
}

} // namespace DialogState
