/*
 * Keeps the records of dialog procedures running on this thread in step with their windows, so
 * that a procedure gets its bound object from the innermost record and for another dialog from the
 * window lookup.
 */
#include "platform/win32/DialogCall.h"

#include "platform/win32/Dialog.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

namespace WindowTable {

void ObjectOfDialogCalls(HWND handle, void* object)
{
    // Goes on after a match, since a dialog whose procedure sends itself a message has several
    // records here.
    for (DialogCall* call = tDialogCall; call != nullptr; call = call->outer) {
        if (call->dialog == handle)
            call->object = object;
    }
}

void ForgetDialogCalls(HWND handle)
{
    for (DialogCall* call = tDialogCall; call != nullptr; call = call->outer) {
        if (call->dialog == handle)
            call->dialog = nullptr;
    }
}

} // namespace WindowTable

namespace PlatformDialogs {

void* BoundObject(HWND dialog)
{
    const WindowTable::DialogCall* call = WindowTable::tDialogCall;
    return call != nullptr && call->dialog == dialog ? call->object : PlatformWindows::BoundObject(dialog);
}

void SetMessageResult(HWND dialog, LRESULT result)
{
    SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
}

} // namespace PlatformDialogs
