#include "ui/KeptControl.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowMessages.h"

namespace KymoRecurra {

void KeptControl::Show(bool visible)
{
    if (mVisibleKnown && mVisible == visible)
        return;
    ShowWindow(mControl, visible ? SW_SHOW : SW_HIDE);
    mVisible = visible;
    mVisibleKnown = true;
}

void KeptControl::SetText(LPCWSTR text, bool changed)
{
    if (mTextKnown && !changed)
        return;
    SetWindowTextW(mControl, text);
    mTextKnown = true;
}

void KeptControl::SetPosition(int position)
{
    if (mPositionKnown && mPosition == position)
        return;
    SendMessageW(mControl, PBM_SETPOS, static_cast<WPARAM>(position), 0);
    mPosition = position;
    mPositionKnown = true;
}

} // namespace KymoRecurra
