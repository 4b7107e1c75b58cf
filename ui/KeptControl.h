// One of a panel's controls, with what the panel last asked of it. While a schedule runs the
// panel sets the same look every second; the window manager is asked only for a change.
// Whoever changes the control in another way calls Forget, and the next request goes through.
#pragma once

#include "platform/win32/WinTypes.h"

namespace KymoRecurra {

class KeptControl {
public:
    // A new control, of which nothing is known yet.
    void Attach(HWND control) noexcept
    {
        mControl = control;
        Forget();
    }
    HWND Handle() const noexcept { return mControl; }
    void Forget() noexcept { mVisibleKnown = mTextKnown = mPositionKnown = false; }

    // SW_SHOW or SW_HIDE.
    void Show(bool visible)
    {
        if (!mVisibleKnown || mVisible != visible)
            ApplyShow(visible);
    }
    // `changed` says whether the text differs from the one set last.
    void SetText(LPCWSTR text, bool changed)
    {
        if (!mTextKnown || changed)
            ApplyText(text);
    }
    // A progress bar's PBM_SETPOS.
    void SetPosition(int position)
    {
        if (!mPositionKnown || mPosition != position)
            ApplyPosition(position);
    }

private:
    void ApplyShow(bool visible);
    void ApplyText(LPCWSTR text);
    void ApplyPosition(int position);

    HWND mControl = nullptr;
    bool mVisibleKnown = false;
    bool mVisible = false;
    bool mTextKnown = false;
    bool mPositionKnown = false;
    int mPosition = 0;
};

} // namespace KymoRecurra
