// What stands for ATL's generated window-procedure thunk: a table from window handle to the
// implementation object, filled on the window's first message.
#pragma once

#include "platform/atl/MessageMap.h"

namespace ATL::WindowThunk {

// Names the object whose window the caller is about to create on this thread.
void BeginCreation(CMessageMap* object);
// After the creation call: clears an object that no window took (the creation failed early).
void EndCreation();
// The window's object. A creation begun binds its object to the window that gets the first
// message while it lasts, or WM_NCCREATE (a handle value can come back after its window went
// without its last message). Null for a window of no object.
CMessageMap* ObjectOf(HWND window, UINT message);
// After the window's last message, or when its object goes first.
void Unbind(HWND window);

} // namespace ATL::WindowThunk
