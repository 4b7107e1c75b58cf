#include "platform/win32/DialogCall.h"

#include "platform/win32/Dialog.h"
#include "platform/win32/LastError.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

namespace WindowTable {

void SettleDialogCalls(HWND handle, Record& window)
{
    for (DialogCall* call = tDialogCall; call != nullptr; call = call->outer) {
        if (call->dialog != handle)
            continue;
        if (call->answerHeld) {
            // A call is made only for a window whose extra bytes hold a DLGPROC after the answer.
            WriteExtra<LRESULT>(window, DWLP_MSGRESULT, call->answer);
            call->answerHeld = false;
        }
        call->resultKnown = false;
    }
}

void ObjectOfDialogCalls(HWND handle, void* object)
{
    for (DialogCall* call = tDialogCall; call != nullptr; call = call->outer) {
        if (call->dialog == handle)
            call->object = object;
    }
}

void ForgetDialogCalls(HWND handle)
{
    for (DialogCall* call = tDialogCall; call != nullptr; call = call->outer) {
        if (call->dialog == handle) {
            call->dialog = nullptr;
            call->answerHeld = false;
        }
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
    WindowTable::DialogCall* call = WindowTable::tDialogCall;
    if (call == nullptr || call->dialog != dialog) {
        SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result);
        return;
    }
    // No outer call of the same dialog holds an answer: the lookup that began this call wrote it.
    call->answer = result;
    call->answerHeld = true;
    SetLastError(ERROR_SUCCESS); // as SetWindowLongPtrW leaves it
}

} // namespace PlatformDialogs
