/*
 * Passes requests on to the window manager and records them, so that the inline methods can drop
 * repeats. Of a text only the fact that one was set is kept.
 */
#include "ui/KeptControl.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowMessages.h"

namespace KymoRecurra {

void KeptControl::ApplyShow(bool visible)
{
    ShowWindow(mControl, visible ? SW_SHOW : SW_HIDE);
    mVisible = visible;
    mVisibleKnown = true;
}

void KeptControl::ApplyText(LPCWSTR text)
{
    SetWindowTextW(mControl, text);
    mTextKnown = true;
}

void KeptControl::ApplyPosition(int position)
{
    SendMessageW(mControl, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    mPosition = position;
    mPositionKnown = true;
}

} // namespace KymoRecurra
