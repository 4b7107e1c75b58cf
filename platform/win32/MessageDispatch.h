// Sending and posting window messages. A sent message runs the window procedure at once; a
// posted one becomes an item of the event queue and reaches the window in time order, unless
// the window is gone by then. A window without a procedure (made from a class name nobody
// registered) answers 0 to every message.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

LRESULT SendMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
BOOL PostMessageW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// What a window does with a message its procedure leaves alone: keeps its text
// (WM_SETTEXT, WM_GETTEXT, WM_GETTEXTLENGTH), destroys itself on WM_CLOSE, answers 0 otherwise.
LRESULT DefWindowProcW(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
// Calls the procedure a subclass replaced; 0 for a null procedure.
LRESULT CallWindowProcW(WNDPROC procedure, HWND window, UINT message, WPARAM wParam, LPARAM lParam);
