// OWL's contexts of a window's client area (TClientDC), of the whole window (TWindowDC) and of
// the screen (TScreenDC): each got on construction and released when it goes.
#pragma once

#include "platform/owl/DC.h"
#include "platform/win32/Window.h"

namespace owl {

class TClientDC : public TDC {
public:
    explicit TClientDC(HWND window) : TDC(::GetDC(window)), mWindow(window) {}
    ~TClientDC() override
    {
        RestoreObjects();
        ::ReleaseDC(mWindow, GetHandle());
    }

private:
    HWND mWindow;
};

class TWindowDC : public TDC {
public:
    explicit TWindowDC(HWND window) : TDC(::GetWindowDC(window)), mWindow(window) {}
    ~TWindowDC() override
    {
        RestoreObjects();
        ::ReleaseDC(mWindow, GetHandle());
    }

private:
    HWND mWindow;
};

class TScreenDC : public TDC {
public:
    TScreenDC() : TDC(::GetDC(nullptr)) {}
    ~TScreenDC() override
    {
        RestoreObjects();
        ::ReleaseDC(nullptr, GetHandle());
    }
};

} // namespace owl
