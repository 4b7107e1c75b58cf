// Making dialogs from templates, the dialog class's procedure and EndDialog.
#include "platform/win32/Dialog.h"

#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/MulDiv.h"
#include "platform/gdi/Regions.h"
#include "platform/gdi/Shapes.h"
#include "platform/gdi/SystemColours.h"

#include "platform/win32/DialogCall.h"
#include "platform/win32/DialogState.h"
#include "platform/win32/DialogTemplateReader.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Resource.h"
#include "platform/win32/WideChar.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowInternals.h"
#include "platform/win32/WindowTable.h"

#include <mutex>
#include <string>

namespace {

// One per thread; Create clears it first, and Fail fills it.
thread_local std::u16string tLastCreationError;

// A template's font: its face, its point size on a 96-dpi display, weight, italic and character set.
WPARAM MakeTemplateFont(LPCWSTR face, int pointSize, int weight, bool italic, BYTE charSet)
{
    constexpr int kPixelsPerInch = 96;
    constexpr int kPointsPerInch = 72;
    // The negative height asks for the height of the characters without internal leading, as point
    // sizes mean it: 9 points give 9 * 96 / 72 = 12, so -12.
    HFONT font = CreateFontW(-MulDiv(pointSize, kPixelsPerInch, kPointsPerInch), 0, 0, 0, weight, italic ? TRUE : FALSE,
                             FALSE, FALSE, charSet, 0, 0, 0, 0, face);
    return reinterpret_cast<WPARAM>(font);
}

std::u16string Number(DWORD value)
{
    // Read as signed, so that a control with the id 0xFFFFFFFF is reported as -1, the way resource
    // scripts write it.
    const std::string digits = std::to_string(static_cast<LONG>(value));
    return std::u16string(digits.begin(), digits.end());
}

// Answers null so that a caller can return it directly. Callers destroy a half-made dialog before
// they come here, because the teardown could otherwise replace the last error set below.
HWND Fail(std::u16string reason, DWORD error)
{
    tLastCreationError = std::move(reason);
    SetLastError(error);
    return nullptr;
}

// The colour messages have consecutive numbers, so the range also takes in WM_CTLCOLORDLG, whose
// answer is the brush that WM_ERASEBKGND paints with.
bool IsInitAnswer(UINT message)
{
    // Messages whose result is the procedure's answer itself rather than DWLP_MSGRESULT.
    return message == WM_INITDIALOG || (message >= WM_CTLCOLOREDIT && message <= WM_CTLCOLORSTATIC);
}

// Fills *style also when the answer is false.
bool IsPushButton(HWND window, DWORD* style)
{
    char16_t name[16] = {};
    GetClassNameW(window, name, 16);
    *style = static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE));
    // These bits name a kind of button in the button class alone; another class may use them for
    // something else, so the class name is tested too.
    const DWORD type = *style & BS_TYPEMASK;
    return wcsicmp16(name, WC_BUTTONW) == 0 && (type == BS_PUSHBUTTON || type == BS_DEFPUSHBUTTON);
}

// The first push button with BS_DEFPUSHBUTTON.
HWND DefaultButton(HWND dialog)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD style = 0;
        if (IsPushButton(child, &style) && (style & BS_TYPEMASK) == BS_DEFPUSHBUTTON)
            return child;
    }
    return nullptr;
}

// Moves the default look to the button with the id and takes it from the other push buttons. With
// OK as default and Cancel's id passed, both change style and are repainted. The id is kept even
// when no button has it, and DM_GETDEFID then reports it.
void SetDefaultId(HWND dialog, WORD id)
{
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        DWORD style = 0;
        if (!IsPushButton(child, &style))
            continue;
        const DWORD type = GetDlgCtrlID(child) == id ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        // Buttons that already have the right type are left alone, which saves a repaint.
        if ((style & BS_TYPEMASK) != type) {
            SetWindowLongW(child, GWL_STYLE, static_cast<LONG>((style & ~BS_TYPEMASK) | type));
            InvalidateRect(child, nullptr, TRUE);
        }
    }
    DialogState::State state;
    if (DialogState::Read(dialog, state)) {
        // The flag is separate from the id because 0 can be set as an id too.
        state.defaultId = id;
        state.hasDefaultId = true;
        DialogState::Write(dialog, state);
    }
}

// The first visible, enabled control with WS_TABSTOP.
HWND FirstTabStop(HWND dialog)
{
    // Tests the child's own style bits. IsWindowVisible would also ask about the dialog, which is
    // still hidden while it is being set up, and no control would qualify.
    for (HWND child = GetWindow(dialog, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        const auto style = static_cast<DWORD>(GetWindowLongW(child, GWL_STYLE));
        if ((style & WS_TABSTOP) && (style & WS_VISIBLE) && !(style & WS_DISABLED))
            return child;
    }
    return nullptr;
}

LRESULT DefaultProcessing(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    DialogState::State state;
    switch (message) {
    // Nothing is hidden or destroyed here: the dialog stays open until its procedure acts on the
    // command. The lParam is null when there is no Cancel control.
    case WM_CLOSE:
        // The close box cancels, as Esc does.
        SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                     reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
        return 0;
    case WM_ERASEBKGND: {
        // The dialog's face, in the brush the dialog answers for it (the 3D face colour unless
        // it says otherwise).
        auto brush =
            reinterpret_cast<HBRUSH>(SendMessageW(dialog, WM_CTLCOLORDLG, wParam, reinterpret_cast<LPARAM>(dialog)));
        // Null here means that neither the dialog's procedure nor the default processing gave a
        // brush.
        if (brush == nullptr)
            brush = GetSysColorBrush(COLOR_3DFACE);
        RECT area{};
        GetClipBox(reinterpret_cast<HDC>(wParam), &area);
        FillRect(reinterpret_cast<HDC>(wParam), &area, brush);
        // Nonzero tells the caller that the background is done.
        return 1;
    }
    case WM_SETFONT:
        if (DialogState::Read(dialog, state)) {
            state.font = wParam;
            DialogState::Write(dialog, state);
        }
        return 0;
    case WM_GETFONT:
        return DialogState::Read(dialog, state) ? static_cast<LRESULT>(state.font) : 0;
    // An id set with DM_SETDEFID comes first, then the button styled as default, then IDOK. With
    // neither of the first two the answer is 0x534B0001: DC_HASDEFID in the high word and id 1 in
    // the low one.
    case DM_GETDEFID: {
        if (DialogState::Read(dialog, state) && state.hasDefaultId)
            return MAKELRESULT(state.defaultId, DC_HASDEFID);
        HWND button = DefaultButton(dialog);
        return MAKELRESULT(button != nullptr ? static_cast<WORD>(GetDlgCtrlID(button)) : static_cast<WORD>(IDOK),
                           DC_HASDEFID);
    }
    case DM_SETDEFID:
        SetDefaultId(dialog, static_cast<WORD>(wParam));
        return TRUE;
    default:
        return DefWindowProcW(dialog, message, wParam, lParam);
    }
}

// The dialog's procedure and its bound object, under one lock, with GetWindowLongPtrW's errors.
DLGPROC FindProcedure(HWND dialog, WindowTable::DialogCall& call)
{
    // The lock is held just for this lookup and is released before the procedure runs. A null
    // answer, for a window that is gone or has no room for the dialog's extra bytes, leaves the
    // message to the default processing.
    std::lock_guard guard(WindowTable::Lock());
    WindowTable::Record* window = WindowTable::FindOrFail(dialog);
    if (window == nullptr || !WindowTable::CheckExtraIndex<LONG_PTR>(*window, DWLP_DLGPROC))
        return nullptr;
    call.object = window->boundObject;
    return reinterpret_cast<DLGPROC>(WindowTable::ReadExtra<LONG_PTR>(*window, DWLP_DLGPROC));
}

} // namespace

// The procedure is asked first, and an answer of 0 passes the message on to DefaultProcessing.
// Without a procedure, as while the window is still being created, everything goes there.
LRESULT CALLBACK DefDlgProcW(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    bool handled = false;
    WindowTable::DialogCall call{dialog};
    if (DLGPROC procedure = FindProcedure(dialog, call)) {
        INT_PTR answer = 0;
        {
            // The inner block takes the record off the thread's chain as soon as the procedure
            // returns, before the default processing can send further messages. A message sent
            // from inside the procedure puts its own record on top for as long as it runs.
            WindowTable::DialogCallScope scope(call);
            answer = procedure(dialog, message, wParam, lParam);
        }
        if (answer != 0) {
            handled = true;
            // The answer says merely that the message was handled; the slot holds the value, which
            // may be 0. A procedure should fill the slot just before it returns, since a nested
            // message to the same dialog may write to it as well.
            result = IsInitAnswer(message) ? answer : WindowTable::ReadExtraLongPtr(dialog, DWLP_MSGRESULT);
        }
    }
    if (!handled)
        result = DefaultProcessing(dialog, message, wParam, lParam);
    // This is the last message of a window, and its controls are gone by then, so the font can be
    // deleted. It happens whether or not the procedure handled the message, and clearing ownsFont
    // keeps a second pass from deleting it again.
    if (message == WM_NCDESTROY) {
        DialogState::State state;
        if (DialogState::Read(dialog, state) && state.ownsFont) {
            DeleteObject(reinterpret_cast<HGDIOBJ>(state.font));
            state.ownsFont = false;
            DialogState::Write(dialog, state);
        }
    }
    return result;
}

namespace DialogState {

// Makes modal and modeless dialogs alike; the modal flag is just noted in the state. A failure
// after the window exists destroys it, and with it the controls made so far, before the reason is
// recorded.
HWND Create(HINSTANCE instance, const void* data, std::size_t size, HWND parent, DLGPROC procedure, LPARAM param,
            bool modal)
{
    tLastCreationError.clear();
    DialogTemplateReader::Template dialogTemplate;
    std::u16string error;
    if (!DialogTemplateReader::Read(data, size, dialogTemplate, error))
        return Fail(error, ERROR_INVALID_PARAMETER);

    // Without WS_VISIBLE the user does not see the dialog being filled. The test at the end reads
    // dialogTemplate.style, because this copy has lost the bit.
    const DWORD style = dialogTemplate.style & ~WS_VISIBLE;
    const bool child = (style & WS_CHILD) != 0;
    if (child && parent == nullptr)
        return Fail(u"a child dialog needs a parent window", ERROR_TLW_WITH_WSCHILD);
    const std::u16string className = dialogTemplate.className.empty() ? WC_DIALOG : dialogTemplate.className;
    const RECT box = ToPixels(dialogTemplate.box);
    HWND dialog =
        CreateWindowExW(dialogTemplate.exStyle, className.c_str(), dialogTemplate.caption.c_str(), style, box.left,
                        box.top, box.right - box.left, box.bottom - box.top, parent, nullptr, instance, nullptr);
    if (dialog == nullptr)
        return Fail(u"the dialog window could not be made", GetLastError());
    // A template may name its own window class; one that keeps no dialog state is refused here.
    State state;
    if (!Read(dialog, state)) {
        DestroyWindow(dialog);
        return Fail(u"the dialog's class \"" + className + u"\" is not a dialog class", ERROR_CANNOT_FIND_WND_CLASS);
    }
    state.modal = modal;
    Write(dialog, state);
    // The procedure is stored after the window is made, so it does not see the messages sent
    // during creation, such as WM_CREATE.
    SetWindowLongPtrW(dialog, DWLP_DLGPROC, reinterpret_cast<LONG_PTR>(procedure));

    WPARAM font = 0;
    if (dialogTemplate.hasFont) {
        font = MakeTemplateFont(dialogTemplate.face.c_str(), dialogTemplate.pointSize, dialogTemplate.weight,
                                dialogTemplate.italic, dialogTemplate.charSet);
        // Kept here also when the procedure answers WM_SETFONT itself, so that it is deleted.
        state.font = font;
        state.ownsFont = font != 0;
        // Written before the message is sent, because the default handling of WM_SETFONT reads the
        // state back and changes the font in it.
        Write(dialog, state);
        SendMessageW(dialog, WM_SETFONT, font, FALSE);
    }

    for (const DialogTemplateReader::Item& item : dialogTemplate.items) {
        WindowInternals::ClassRecord found;
        // Looked up before the control is made, so that an unregistered class and a control that
        // refuses its own creation give different reasons.
        if (!WindowInternals::FindClass(item.className.c_str(), instance, found)) {
            if (dialogTemplate.style & DS_NOFAILCREATE)
                continue;
            DestroyWindow(dialog);
            return Fail(u"control " + Number(item.id) + u" of the dialog is of the window class \"" + item.className +
                            u"\", which is not registered",
                        ERROR_CANNOT_FIND_WND_CLASS);
        }
        // The edges are converted and the size is their difference, so controls that touch in
        // dialog units also touch in pixels. From 5 to 10 units becomes 7 to 15 pixels, 8 wide,
        // though 5 units alone would be 7.
        const RECT rect = ToPixels(item.box);
        // WS_CHILD is added whatever the template says, and the menu argument carries the control
        // id, which GetDlgCtrlID reads back.
        HWND control = CreateWindowExW(item.exStyle, item.className.c_str(), item.text.c_str(), item.style | WS_CHILD,
                                       rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, dialog,
                                       reinterpret_cast<HMENU>(static_cast<ULONG_PTR>(item.id)), instance,
                                       const_cast<BYTE*>(item.creationData));
        if (control == nullptr) {
            if (dialogTemplate.style & DS_NOFAILCREATE)
                continue;
            // Read before DestroyWindow, which may set an error of its own.
            const DWORD reason = GetLastError();
            DestroyWindow(dialog);
            return Fail(u"control " + Number(item.id) + u" of the dialog (window class \"" + item.className +
                            u"\") refused to be made",
                        reason);
        }
        // Each control has its font before WM_INITDIALOG, so the procedure can measure text there.
        // A template without a font sends nothing.
        if (dialogTemplate.hasFont)
            SendMessageW(control, WM_SETFONT, font, FALSE);
    }

    HWND first = FirstTabStop(dialog);
    const LRESULT takeFocus = SendMessageW(dialog, WM_INITDIALOG, reinterpret_cast<WPARAM>(first), param);
    // The procedure may have destroyed the dialog in WM_INITDIALOG, and the handle must not be
    // used or returned then.
    if (!IsWindow(dialog))
        return Fail(u"the dialog destroyed itself while it was set up", ERROR_INVALID_WINDOW_HANDLE);
    const bool isControl = child && (style & DS_CONTROL);
    if (takeFocus && !isControl) {
        // WM_INITDIALOG may have changed which control comes first.
        first = FirstTabStop(dialog);
        if (first != nullptr)
            SetFocus(first);
    }
    // The state is read again because the messages since then have written to it. A dialog that
    // called EndDialog in WM_INITDIALOG stays hidden instead of flashing up.
    if ((dialogTemplate.style & WS_VISIBLE) && !(Read(dialog, state) && state.ended))
        ShowWindow(dialog, SW_SHOWNORMAL);
    return dialog;
}

bool FindByName(HINSTANCE instance, LPCWSTR name, const void*& data, std::size_t& size)
{
    HRSRC resource = FindResourceW(instance, name, RT_DIALOG);
    if (resource == nullptr) {
        // A numeric id comes in the pointer itself and must not be read as a string.
        const std::u16string which = IS_INTRESOURCE(name)
                                         ? Number(static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(name)))
                                         : std::u16string(u"\"") + name + u"\"";
        Fail(u"the module has no dialog template " + which, ERROR_RESOURCE_DATA_NOT_FOUND);
        return false;
    }
    // The data stays in the module's resources, so the caller has nothing to free.
    data = LockResource(LoadResource(instance, resource));
    size = SizeofResource(instance, resource);
    return true;
}

RECT ToPixels(const RECT& units)
{
    // Multiplied in 64 bits, so that a large coordinate cannot overflow before the division. A
    // point at 10, 10 becomes 15, 16, since 130 / 8 is cut to 16.
    const auto horizontal = [](LONG value) { return static_cast<LONG>(LONGLONG{value} * kBaseUnitX / 4); };
    const auto vertical = [](LONG value) { return static_cast<LONG>(LONGLONG{value} * kBaseUnitY / 8); };
    return {horizontal(units.left), vertical(units.top), horizontal(units.right), vertical(units.bottom)};
}

} // namespace DialogState

HWND CreateDialogIndirectParamW(HINSTANCE instance, LPCDLGTEMPLATEW dialogTemplate, HWND parent, DLGPROC procedure,
                                LPARAM param)
{
    // A bare pointer tells nothing of the template's length, so the size goes in as unknown;
    // CreateDialogParamW has it from the resource.
    return DialogState::Create(instance, dialogTemplate, DialogState::kUnknownTemplateSize, parent, procedure, param,
                               false);
}

HWND CreateDialogParamW(HINSTANCE instance, LPCWSTR name, HWND parent, DLGPROC procedure, LPARAM param)
{
    const void* data = nullptr;
    std::size_t size = 0;
    if (!DialogState::FindByName(instance, name, data, size))
        return nullptr;
    return DialogState::Create(instance, data, size, parent, procedure, param, false);
}

BOOL EndDialog(HWND dialog, INT_PTR result)
{
    DialogState::State state;
    if (!DialogState::Read(dialog, state)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Just a mark: nothing is destroyed here, so the handler that calls this can go on using the
    // dialog. The modal loop looks at the mark before its next answer, and of several calls until
    // then the last result counts. A modeless dialog is left for its owner to destroy.
    state.ended = true;
    state.result = result;
    DialogState::Write(dialog, state);
    ShowWindow(dialog, SW_HIDE);
    return TRUE;
}

namespace PlatformDialogs {

std::u16string LastCreationError()
{
    return tLastCreationError;
}

const DLGTEMPLATE* FindTemplate(HINSTANCE instance, LPCWSTR name, LANGID language, DWORD* size)
{
    // This call takes the type before the name, and FindResourceW below takes them the other way
    // round.
    HRSRC resource = FindResourceExW(instance, RT_DIALOG, name, language);
    if (resource == nullptr)
        resource = FindResourceW(instance, name, RT_DIALOG);
    if (resource == nullptr) {
        // Sets the last error alone; LastCreationError keeps its text, as no dialog is being made.
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The size may be null, and it is left as it was when nothing is found.
    if (size != nullptr)
        *size = SizeofResource(instance, resource);
    return static_cast<const DLGTEMPLATE*>(LockResource(LoadResource(instance, resource)));
}

} // namespace PlatformDialogs
