// A dialog procedure that DefDlgProcW calls now on this thread. DefDlgProcW finds the
// procedure and the dialog's bound object under one lock, so that the procedure finds its
// object without another lookup. Not for use outside platform/win32.
#pragma once

#include "platform/win32/WindowTable.h"

namespace WindowTable {

struct DialogCall {
    HWND dialog = nullptr;  // null once the window is gone
    void* object = nullptr; // bound to the dialog: read with the procedure, kept by BindObject
    DialogCall* outer = nullptr;
};

// The call as the innermost one on this thread while it lives.
class DialogCallScope {
public:
    explicit DialogCallScope(DialogCall& call) : mCall(call)
    {
        call.outer = tDialogCall;
        tDialogCall = &call;
    }
    ~DialogCallScope() { tDialogCall = mCall.outer; }
    DialogCallScope(const DialogCallScope&) = delete;
    DialogCallScope& operator=(const DialogCallScope&) = delete;

private:
    DialogCall& mCall;
};

// Locked: the window's object changed, or the window went (null), for the calls of it.
void ObjectOfDialogCalls(HWND handle, void* object);
void ForgetDialogCalls(HWND handle);

} // namespace WindowTable
