// OWL's dialog: a window made from a dialog template of its module, in the language of the
// process's OWL application (else the language-neutral template). Create makes it modeless
// (a child dialog when the template says WS_CHILD); Execute runs it modally through the modal
// script. Its control objects, made with the template's control ids, are bound to the
// template's controls when the dialog is set up.
//
// Messages: once the dialog's object is bound to its window (WM_INITDIALOG), the object takes
// the window over as it does any other window: a message reaches the response table from the
// window's procedure, and a handled one answers the table's result itself. What no table
// answers goes to the dialog manager, whose call of the dialog's procedure for it then answers
// FALSE, so that the dialog manager's default runs and nothing is dispatched twice.
// WM_INITDIALOG, WM_NCDESTROY and the messages before the object is bound come through the
// dialog's procedure (DialogFunction), as do those of a dialog manager called directly.
#pragma once

#include "platform/owl/ResId.h"
#include "platform/owl/Window.h"
#include "platform/win32/Dialog.h"

namespace owl {

class TDialog : public TWindow {
public:
    TDialog(TWindow* parent, TResId resourceId, TModule* module = nullptr);
    // For a parent window that has no OWL object.
    TDialog(HWND parent, TResId resourceId, TModule* module = nullptr);
    ~TDialog() override;

    // Modeless. False, with GetCreationError saying why, when the template is missing or the
    // dialog cannot be made from it.
    bool Create() override;
    // Modal: the result EndDialog gave, or -1 when the dialog cannot be made.
    virtual int Execute();
    // Ends a modal dialog with the value; destroys a modeless one.
    void Destroy(int returnValue = 0) override;
    // CanClose, then Destroy with IDOK.
    virtual void CmOk();
    virtual void CmCancel();

    TResId GetResourceId() const noexcept { return mResourceId; }
    bool IsModal() const noexcept { return mModal; }
    // The template found for the dialog, or null; a dialog that chooses its language itself
    // finds it in that language.
    virtual const DLGTEMPLATE* GetTemplate() const;

    // WM_INITDIALOG: sets the dialog up; answers whether the first tab stop takes the focus.
    virtual bool EvInitDialog(HWND focus);

protected:
    LRESULT DefaultProcessing() override;

    // The dialog's procedure: the object's answer, or FALSE for the dialog manager's.
    virtual INT_PTR DialogFunction(UINT message, WPARAM wParam, LPARAM lParam);

    DECLARE_RESPONSE_TABLE(TDialog);

private:
    static INT_PTR CALLBACK StandardDialogProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    // The window procedure of a dialog that its object took over: a message's answer is its
    // result.
    static LRESULT CALLBACK DialogWindowProcedure(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    // Makes the window's procedure DialogWindowProcedure, keeping the earlier one.
    void TakeWindowOver();
    WNDPROC EarlierProcedure() const noexcept;
    // The message, to the earlier procedure (the dialog manager), whose call of the dialog's
    // procedure for it answers FALSE.
    LRESULT PassToDialogManager(TCurrentMessage& current);

    TResId mResourceId;
    HWND mParentHandle = nullptr; // when the parent has no object
    bool mModal = false;
};

} // namespace owl
