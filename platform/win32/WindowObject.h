// A place in each window's record for the object a window framework binds to it (the OWL
// layer's window objects), so that a procedure called with the handle finds its object without a
// search. The place goes with the window: once the window is destroyed, no object is found for
// its handle, even while the object lives on.
#pragma once

#include "platform/win32/WinTypes.h"

namespace PlatformWindows {

// Binds `object` to the window, in place of any other; false without such a window.
bool BindObject(HWND window, void* object);
// Unbinds `object` when it is still the one bound to the window.
void UnbindObject(HWND window, const void* object);
// The object bound to the window; null without one or without such a window.
void* BoundObject(HWND window);

} // namespace PlatformWindows
