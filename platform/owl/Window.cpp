/*
 * Ties a C++ object to a window handle and routes the window's messages to it. StandardProcedure
 * finds the object by handle and normally passes the message to Receive; WindowProc then tries the
 * table through Find, and what is left goes to DefaultProcessing, which calls the earlier
 * procedure. mCurrent points to the message in progress and is put back after each dispatch, so
 * messages can nest. Windows of OWL's own class are bound during WM_NCCREATE, those of other
 * classes by Attach after creation. Forget cuts the tie at WM_NCDESTROY or in the destructor.
 */
#include "platform/owl/Window.h"

#include "platform/owl/PaintDC.h"
#include "platform/win32/NotifyHeader.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

#include <algorithm>

namespace owl {

namespace {

constexpr LPCWSTR kWindowClass = u"OwlWindow";

// The messages that an object answers although it adds nothing to its window's class: its
// window's life (Receive), notifications reflected to a child's object, and painting.
bool ObjectTakesPart(UINT message)
{
    switch (message) {
    case WM_CREATE:
    case WM_DESTROY:
    case WM_NCDESTROY:
    case WM_COMMAND:
    case WM_NOTIFY:
    case WM_PAINT:
        return true;
    default:
        return false;
    }
}

} // namespace

// A null module is taken from the parent object. An object with a parent starts as a visible
// child, so one meant as a popup needs its Attr.Style changed before Create.
TWindow::TWindow(TWindow* parent, LPCWSTR title, TModule* module)
    : mParent(parent), mModule(module != nullptr ? module : (parent != nullptr ? parent->mModule : nullptr)),
      mTitle(title != nullptr ? title : u"")
{
    if (mParent != nullptr) {
        mParent->mChildren.push_back(this);
        Attr.Style = WS_CHILD | WS_VISIBLE;
    }
}

// The window is named but not bound, so FromHandle does not lead to this object.
TWindow::TWindow(HWND handle, TModule* module) : mModule(module), mHandle(handle), mAlias(true) {}

TWindow::~TWindow()
{
    // Children go first, while this window still exists. They are released with delete, so a child
    // object still in the list must have come from new.
    while (!mChildren.empty())
        delete mChildren.back(); // each child leaves the list as it goes
    if (mParent != nullptr)
        std::erase(mParent->mChildren, this);
    if (mHandle != nullptr && !mAlias) {
        HWND handle = mHandle;
        // No message of the destruction may reach the object that is going; a window another
        // object took over keeps that object's procedure.
        if (mPreviousProcedure != nullptr && FromHandle(handle) == this)
            SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(mPreviousProcedure));
        // A window of OWL's own class has no earlier procedure to restore; once it is unbound,
        // StandardProcedure gives its last messages to DefWindowProcW, so this object's
        // CleanupWindow does not run on this path.
        Forget();
        DestroyWindow(handle);
    }
}

HWND TWindow::GetParentH() const noexcept
{
    if (mParent != nullptr)
        return mParent->mHandle;
    return mHandle != nullptr ? ::GetParent(mHandle) : nullptr;
}

LPCWSTR TWindow::GetClassName() const
{
    // The initializer of the static registers the class on the first call only.
    static const bool registered = [] {
        WNDCLASSEXW windowClass{};
        windowClass.cbSize = sizeof(windowClass);
        windowClass.style = CS_GLOBALCLASS;
        windowClass.lpfnWndProc = StandardProcedure;
        windowClass.lpszClassName = kWindowClass;
        return RegisterClassExW(&windowClass) != 0;
    }();
    (void)registered;
    return kWindowClass;
}

bool TWindow::Create()
{
    if (mHandle != nullptr)
        return true;
    // Cleared before the window is made, because SetupWindow can record a child's failure while
    // CreateWindowExW is still running.
    mCreationError.clear();
    HWND parent = mParent != nullptr ? mParent->mHandle : nullptr;
    if ((Attr.Style & WS_CHILD) && parent == nullptr) {
        mCreationError = u"a child window is made after its parent's window";
        return false;
    }
    const bool child = (Attr.Style & WS_CHILD) != 0;
    // The object travels as the creation parameter. For OWL's own class StandardProcedure picks it
    // up at WM_NCCREATE, so SetupWindow has already run when this call returns.
    HWND handle = CreateWindowExW(
        Attr.ExStyle, GetClassName(), mTitle.c_str(), Attr.Style, Attr.X, Attr.Y, Attr.W, Attr.H, parent,
        child ? reinterpret_cast<HMENU>(static_cast<INT_PTR>(Attr.Id)) : nullptr, GetInstance(), this);
    if (handle == nullptr) {
        if (mCreationError.empty())
            mCreationError = u"the window of class \"" + std::u16string(GetClassName()) + u"\" could not be made";
        return false;
    }
    // An own-class window is bound by now. For another class WM_CREATE went by before the object
    // was attached, so setup has to be run by hand here.
    if (FromHandle(handle) != this) {
        // A class of the platform: the object takes the window over now.
        Attach(handle);
        SetupWindow();
        mSetUp = true;
    }
    // False can also mean that a child window could not be made; this window then still exists and
    // keeps its handle.
    return mCreationError.empty();
}

void TWindow::MarkCreated(HWND handle)
{
    mHandle = handle;
    // From here on the object owns the window: Destroy and the destructor will destroy it.
    mAlias = false;
    PlatformWindows::BindObject(handle, this);
}

// Binding comes before the procedure is swapped, since StandardProcedure finds its object only
// through the handle. Id and style are read back from the real window.
void TWindow::Attach(HWND handle)
{
    MarkCreated(handle);
    Attr.Id = GetDlgCtrlID(handle);
    Attr.Style = static_cast<DWORD>(GetWindowLongW(handle, GWL_STYLE));
    mPassesOn = AddsNoHandling();
    mPreviousProcedure = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(handle, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(StandardProcedure)));
}

void TWindow::Forget()
{
    PlatformWindows::UnbindObject(mHandle, this);
    mHandle = nullptr;
    mPreviousProcedure = nullptr;
    mPassesOn = false;
}

void TWindow::Destroy(int /*returnValue*/)
{
    // The handle is not cleared here: destruction sends WM_NCDESTROY, and ReceiveLifeMessage then
    // calls Forget.
    if (mHandle != nullptr && !mAlias)
        DestroyWindow(mHandle);
}

bool TWindow::CanClose()
{
    return std::all_of(mChildren.begin(), mChildren.end(), [](TWindow* child) { return child->CanClose(); });
}

void TWindow::SetupWindow()
{
    // Loops over a copy, because Create runs virtual code that may change mChildren and invalidate
    // its iterators. After a failure the remaining children are still tried, but only the first
    // error is kept.
    for (TWindow* child : std::vector<TWindow*>(mChildren)) {
        if (child->mHandle == nullptr && !child->Create() && mCreationError.empty())
            mCreationError = child->GetCreationError();
    }
}

void TWindow::CleanupWindow() {}

void TWindow::Paint(TDC& /*dc*/, bool /*erase*/, TRect& /*rect*/) {}

bool TWindow::Find(TEventInfo& /*info*/)
{
    return false;
}

LRESULT CALLBACK TWindow::StandardProcedure(HWND handle, UINT message, WPARAM wParam, LPARAM lParam)
{
    TWindow* window = FromHandle(handle);
    if (window == nullptr && message == WM_NCCREATE) {
        // Whoever creates a window of this class must pass a TWindow pointer or null as the
        // creation parameter, as it is cast unchecked. Messages that come before WM_NCCREATE find
        // no object and go to DefWindowProcW.
        window = static_cast<TWindow*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        if (window != nullptr)
            window->MarkCreated(handle);
    }
    if (window == nullptr)
        return DefWindowProcW(handle, message, wParam, lParam);
    // What Receive would come to by its default route, without the route (nor a call of
    // CallWindowProcW, as the earlier procedure is never null).
    if (window->mPassesOn && !ObjectTakesPart(message))
        return window->PreviousProcedure()(handle, message, wParam, lParam);
    TCurrentMessage current{message, wParam, lParam};
    return window->Receive(current);
}

LRESULT TWindow::ReceiveLifeMessage(TCurrentMessage& current)
{
    const UINT message = current.message;
    const WPARAM wParam = current.wParam;
    const LPARAM lParam = current.lParam;
    // A handler may send another message to this window; putting the outer one back lets a later
    // DefaultProcessing forward the right message.
    TCurrentMessage* outer = mCurrent;
    mCurrent = &current;
    LRESULT result = 0;
    switch (message) {
    case WM_CREATE:
        result = WindowProc(message, wParam, lParam);
        // An answer of -1 refuses the window, so setup is skipped. The flag is set before the call
        // so that setup cannot start a second time from within.
        if (result != -1 && !mSetUp) {
            mSetUp = true;
            SetupWindow();
        }
        break;
    case WM_DESTROY:
        // Cleanup comes before the table's handler and the earlier procedure, while the handle is
        // still valid.
        CleanupWindow();
        result = WindowProc(message, wParam, lParam);
        break;
    default: // WM_NCDESTROY
        result = WindowProc(message, wParam, lParam);
        // Must follow WindowProc, since DefaultProcessing needs the handle and the earlier
        // procedure that Forget clears.
        Forget();
        break;
    }
    // The object is written to after its handlers have run, so a handler must not delete it.
    mCurrent = outer;
    return result;
}

LRESULT TWindow::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    // A WM_NOTIFY with no header names no sender, so it takes the ordinary table route.
    if (message == WM_COMMAND || (message == WM_NOTIFY && lParam != 0))
        return ReceiveNotification(message, wParam, lParam);
    TEventInfo info{message, wParam, lParam};
    if (Find(info))
        return info.result;
    // A dialog paints with its object, as the dialog manager leaves painting to the dialog.
    if (message == WM_PAINT && (mPreviousProcedure == nullptr || mDialog || PaintsItself()))
        return PaintWithObject();
    return DefaultProcessing();
}

LRESULT TWindow::ReceiveNotification(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_COMMAND) {
        // The low word of wParam is the id and the high word the code: 0x00020064 is id 100 with
        // code 2.
        TEventInfo info{message, wParam, lParam, LOWORD(wParam), HIWORD(wParam)};
        return Notify(info, reinterpret_cast<HWND>(lParam));
    }
    const auto* header = reinterpret_cast<const NMHDR*>(lParam);
    TEventInfo info{message, wParam, lParam, static_cast<UINT>(header->idFrom), header->code};
    return Notify(info, header->hwndFrom);
}

LRESULT TWindow::PaintWithObject()
{
    // Ps describes the update area, so Paint learns which part to redraw and whether the
    // background still needs erasing.
    TPaintDC dc(mHandle);
    TRect rect(dc.Ps.rcPaint);
    Paint(dc, dc.Ps.fErase != FALSE, rect);
    return 0;
}

LRESULT TWindow::Notify(TEventInfo& info, HWND control)
{
    // Commands from menus and accelerators carry no control window and go straight to this
    // object's own table.
    TWindow* child = control != nullptr ? FromHandle(control) : nullptr;
    if (child != nullptr && child != this) {
        // The child works on a copy, so this object's table later sees the event without the
        // atChild mark.
        TEventInfo reflected = info;
        reflected.atChild = true;
        TCurrentMessage current{info.message, info.wParam, info.lParam, true};
        TCurrentMessage* outer = child->mCurrent;
        // Marked as reflected, so that DefaultProcessing called in the child's handler only sets
        // passedOn.
        child->mCurrent = &current;
        const bool handled = child->Find(reflected);
        child->mCurrent = outer;
        // A handler that passed the notification on counts as not having answered: its result is
        // dropped and this object's table is tried.
        if (handled && !current.passedOn)
            return reflected.result;
    }
    if (Find(info))
        return info.result;
    return DefaultProcessing();
}

LRESULT TWindow::DefaultProcessing()
{
    if (mCurrent == nullptr || mHandle == nullptr)
        return 0;
    // A reflected notification was sent to the parent's window, so the control's own procedure
    // must not get it; the flag tells Notify to carry on.
    if (mCurrent->reflected) {
        mCurrent->passedOn = true;
        return 0;
    }
    return CallWindowProcW(PreviousProcedure(), mHandle, mCurrent->message, mCurrent->wParam, mCurrent->lParam);
}

bool TWindow::ShowWindow(int command)
{
    // As in Win32, the result says whether the window was visible before, not whether the call
    // succeeded.
    return ::ShowWindow(mHandle, command) != FALSE;
}

bool TWindow::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    return ::SetWindowPos(mHandle, insertAfter, x, y, width, height, flags) != FALSE;
}

bool TWindow::SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags)
{
    return SetWindowPos(insertAfter, rect.left, rect.top, rect.Width(), rect.Height(), flags);
}

bool TWindow::EnableWindow(bool enable)
{
    // As in Win32, true means that the window was disabled before the call.
    return ::EnableWindow(mHandle, enable ? TRUE : FALSE) != FALSE;
}

bool TWindow::IsWindow() const
{
    return mHandle != nullptr && ::IsWindow(mHandle);
}

bool TWindow::IsWindowVisible() const
{
    return ::IsWindowVisible(mHandle) != FALSE;
}

bool TWindow::IsWindowEnabled() const
{
    return ::IsWindowEnabled(mHandle) != FALSE;
}

TRect TWindow::GetWindowRect() const
{
    RECT rect{};
    ::GetWindowRect(mHandle, &rect);
    return rect;
}

TRect TWindow::GetClientRect() const
{
    const TRect window = GetWindowRect();
    return TRect(0, 0, window.Width(), window.Height());
}

void TWindow::Invalidate(bool erase)
{
    InvalidateRect(mHandle, nullptr, erase ? TRUE : FALSE);
}

void TWindow::SetCaption(LPCWSTR text)
{
    mTitle = text != nullptr ? text : u"";
    if (mHandle != nullptr)
        SetWindowTextW(mHandle, mTitle.c_str());
}

std::u16string TWindow::GetWindowText() const
{
    if (mHandle == nullptr)
        return mTitle;
    const int length = GetWindowTextLengthW(mHandle);
    // One extra unit holds the terminator: for a text of 4 the buffer has 5, GetWindowTextW
    // returns 4, and the resize drops the terminator.
    std::u16string text(static_cast<std::size_t>(std::max(length, 0)) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(mHandle, text.data(), length + 1)));
    return text;
}

UINT_PTR TWindow::SetTimer(UINT_PTR id, UINT elapseMs)
{
    // With no callback the timer arrives as WM_TIMER, through the same route as other messages.
    return ::SetTimer(mHandle, id, elapseMs, nullptr);
}

bool TWindow::KillTimer(UINT_PTR id)
{
    return ::KillTimer(mHandle, id) != FALSE;
}

LRESULT TWindow::SendMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return SendMessageW(mHandle, message, wParam, lParam);
}

HWND TWindow::GetDlgItem(int id) const
{
    return ::GetDlgItem(mHandle, id);
}

} // namespace owl
