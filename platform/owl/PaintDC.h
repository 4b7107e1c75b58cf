// OWL's context for WM_PAINT: BeginPaint on construction, EndPaint when it goes; Ps holds
// what BeginPaint answered (the rectangle to paint, whether the background still needs erasing).
#pragma once

#include "platform/owl/DC.h"
#include "platform/win32/Window.h"

namespace owl {

class TPaintDC : public TDC {
public:
    explicit TPaintDC(HWND window) : TDC(nullptr), mWindow(window) { SetHandle(::BeginPaint(window, &Ps)); }
    ~TPaintDC() override
    {
        RestoreObjects();
        if (GetHandle() != nullptr)
            ::EndPaint(mWindow, &Ps);
    }

    PAINTSTRUCT Ps{};

private:
    HWND mWindow;
};

} // namespace owl
