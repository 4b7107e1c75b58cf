// The dialog manager: dialogs made from extended dialog templates (DLGTEMPLATEEX, as the
// resource compiler writes them), the dialog class "#32770" with DefDlgProcW, and modal
// dialogs, which are moments of the modal script.
//
// Creation: the dialog window (hidden until WM_INITDIALOG has run, then shown when the template
// has WS_VISIBLE), its DLGPROC, WM_SETFONT with the template's font to the dialog and every
// control, the controls in template order, WM_INITDIALOG with the param, and the focus to the
// first tab stop when WM_INITDIALOG answers TRUE (a dialog that is itself a control, DS_CONTROL
// with WS_CHILD, leaves the focus where it is). A control of a class nobody registered fails
// the whole dialog, as on Windows, unless the template has DS_NOFAILCREATE;
// PlatformDialogs::LastCreationError says what failed.
//
// Dialog units become pixels with fixed base units: every dialog here uses the 8-point dialog
// font, whose average character is 6 x 13 pixels, so 4 horizontal units are 6 pixels and 8
// vertical units 13 pixels, whatever the template's font.
#pragma once

#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowProcedure.h"

#include <string>

// Answers TRUE when it handled the message; the result then is DWLP_MSGRESULT, except for
// WM_INITDIALOG and the WM_CTLCOLOR messages, whose result is the answer itself.
using DLGPROC = INT_PTR(CALLBACK*)(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The first bytes of a template; the rest follows as the extended layout lays it out.
struct DLGTEMPLATE {
    WORD dlgVer;
    WORD signature;
};
using LPCDLGTEMPLATEW = const DLGTEMPLATE*;

inline constexpr DWORD DS_SETFONT = 0x0040;
inline constexpr DWORD DS_MODALFRAME = 0x0080;
inline constexpr DWORD DS_NOFAILCREATE = 0x0010;
inline constexpr DWORD DS_CONTROL = 0x0400;
inline constexpr DWORD DS_CENTER = 0x0800;
inline constexpr DWORD DS_SHELLFONT = 0x0048;

inline constexpr LPCWSTR WC_DIALOG = u"#32770";

// The dialog's extra bytes, after the procedure's own result.
inline constexpr int DWLP_MSGRESULT = 0;
inline constexpr int DWLP_DLGPROC = DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT));
inline constexpr int DWLP_USER = DWLP_DLGPROC + static_cast<int>(sizeof(DLGPROC));
inline constexpr int DLGWINDOWEXTRA = DWLP_USER + static_cast<int>(sizeof(LONG_PTR));

inline constexpr UINT DM_GETDEFID = 0x0400; // WM_USER
inline constexpr UINT DM_SETDEFID = 0x0401;
inline constexpr WORD DC_HASDEFID = 0x534B;

inline constexpr DWORD ERROR_RESOURCE_DATA_NOT_FOUND = 1812;

// Modeless. Null on failure.
HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM param);
// By resource name or id of type RT_DIALOG in `instance`.
HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param);

// Modal: the dialog is made with `owner` disabled; then each answer of the modal script (a
// moment of kind "Dialog" with the dialog's caption and, as its text, the texts of its statics)
// is what the user does: its fields set controls by id ("1074=on" checks, "1110=s" picks the
// list item of that text, "1139=09:30" sets a date-time picker's time of day and tells the
// parent, "1098=12" types a text), then the button of the answer's id is clicked (or, without
// such a button, WM_COMMAND with that id is sent; 0 clicks nothing). An id is looked for among
// the dialog's controls, then inside the dialogs within it (panes); "pane.ID" looks in the panes
// only. A field is refused, and the dialog cancelled, for a control that is disabled or, for
// one clicked or picked, hidden, unless it already shows the value. This repeats until the
// dialog calls EndDialog; then the owner is enabled, the dialog destroyed and EndDialog's
// result answered. -1 when the dialog cannot be made, or when 32 answers have not ended it.
INT_PTR DialogBoxIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND owner, DLGPROC procedure,
                                LPARAM param);
INT_PTR DialogBoxParamW(HINSTANCE instance, LPCWSTR name, HWND owner, DLGPROC procedure, LPARAM param);
// Ends a modal dialog with the result once its handler returns; hides a modeless one.
BOOL EndDialog(HWND dialog, INT_PTR result);

// The dialog class's procedure: calls the DLGPROC, and does what it leaves: WM_CLOSE becomes
// IDCANCEL, WM_SETFONT and WM_GETFONT keep the dialog's font, DM_GETDEFID and DM_SETDEFID the
// default push button; everything else goes to DefWindowProcW.
LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

namespace PlatformDialogs {

// Why the calling thread's last dialog creation failed; empty after one that succeeded.
std::u16string LastCreationError();

// The template of `name` in `language`, else the language-neutral one, else one in any
// language; with its size. Null when the module has none.
const DLGTEMPLATE* FindTemplate(HINSTANCE instance, LPCWSTR name, LANGID language, DWORD* size);

// For a dialog's procedure: the object bound to the dialog (PlatformWindows::BindObject),
// found without a lookup while DefDlgProcW calls the procedure.
void* BoundObject(HWND dialog);
// SetWindowLongPtrW(dialog, DWLP_MSGRESULT, result): the answer of a dialog's procedure to
// the message that DefDlgProcW passes it now.
void SetMessageResult(HWND dialog, LRESULT result);

} // namespace PlatformDialogs
