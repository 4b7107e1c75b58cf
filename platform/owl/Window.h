// OWL's window object: a C++ object bound to a window of the window manager, which receives
// the window's messages through its response table.
//
// Life: construction makes only the object, with its parent object and attributes; Create makes
// the window (and the windows of its children), and SetupWindow runs once it exists, before
// anything shows; CleanupWindow runs at WM_DESTROY. A parent deletes the child objects that
// are still its children when it is deleted; a child deleted first leaves its parent.
//
// Messages: a control's WM_COMMAND or WM_NOTIFY goes first to the control's own object, when
// it has one (EV_NOTIFY_AT_CHILD); unless that handler passes it on with DefaultProcessing, the
// parent's table does not see it. Anything no table answers goes to DefaultProcessing: the
// window's procedure from before the object took it over.
#pragma once

#include "platform/owl/Geometry.h"
#include "platform/owl/Module.h"
#include "platform/owl/ResponseTable.h"
#include "platform/win32/MessageDispatch.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/WindowObject.h"
#include "platform/win32/WindowProcedure.h"

#include <string>
#include <vector>

namespace owl {

class TDC;

// The attributes a window is created with: style, position and size in the parent's client
// coordinates (pixels), and the control id of a child.
struct TWindowAttr {
    DWORD Style = 0;
    DWORD ExStyle = 0;
    int X = 0;
    int Y = 0;
    int W = 0;
    int H = 0;
    int Id = 0;
};

class TWindow {
public:
    TWindow(TWindow* parent, LPCWSTR title = nullptr, TModule* module = nullptr);
    // An object for a window that exists already; it neither destroys it nor takes its
    // messages.
    TWindow(HWND handle, TModule* module = nullptr);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // Makes the window; false, with GetCreationError saying why, when it cannot be made.
    virtual bool Create();
    // Destroys the window (the return value is for modal dialogs).
    virtual void Destroy(int returnValue = 0);
    // Whether the window and every child object agree to close.
    virtual bool CanClose();

    HWND GetHandle() const noexcept { return mHandle; }
    operator HWND() const noexcept { return mHandle; }
    TWindow* GetParentO() const noexcept { return mParent; }
    HWND GetParentH() const noexcept;
    TModule* GetModule() const noexcept { return mModule; }
    HINSTANCE GetInstance() const noexcept { return mModule != nullptr ? mModule->GetHandle() : nullptr; }
    const std::vector<TWindow*>& GetChildren() const noexcept { return mChildren; }
    int GetId() const noexcept { return Attr.Id; }
    const std::u16string& GetCreationError() const noexcept { return mCreationError; }
    // The object of a window, or null when none has taken it over.
    static TWindow* FromHandle(HWND handle) { return static_cast<TWindow*>(PlatformWindows::BoundObject(handle)); }
    // Whether the object is a TDialog: a dialog's procedure finds its object without a type
    // search on every message.
    bool IsDialog() const noexcept { return mDialog; }

    bool ShowWindow(int command);
    bool SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    bool SetWindowPos(HWND insertAfter, const TRect& rect, UINT flags);
    bool EnableWindow(bool enable);
    bool IsWindow() const;
    bool IsWindowVisible() const;
    bool IsWindowEnabled() const;
    // There is no non-client area: the client rectangle is (0, 0) and the window's size.
    TRect GetClientRect() const;
    // In screen coordinates.
    TRect GetWindowRect() const;
    void Invalidate(bool erase = true);
    void SetCaption(LPCWSTR text);
    std::u16string GetWindowText() const;
    UINT_PTR SetTimer(UINT_PTR id, UINT elapseMs);
    bool KillTimer(UINT_PTR id);
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
    HWND GetDlgItem(int id) const;

    // WM_PAINT that no table entry answers: draws the part of the client area in `rect` with
    // the paint context. Windows of OWL's own class and dialogs paint here; a control object
    // over a platform class leaves the painting to its class unless PaintsItself says it
    // paints it.
    virtual void Paint(TDC& dc, bool erase, TRect& rect);
    virtual bool PaintsItself() const { return false; }
    // Whether the object adds nothing to the messages of its window's class: no table, no
    // procedure of its own. Such an object's window hands a message straight to the class's
    // procedure, but for those of its life, its painting and its notifications. Asked once, as
    // the object takes the window over; false unless a class knows that it adds nothing.
    virtual bool AddsNoHandling() const { return false; }

    // The response table's lookup: runs the handler of the first entry that matches.
    virtual bool Find(TEventInfo& info);

    TWindowAttr Attr;

protected:
    // Runs once the window exists: makes the windows of the child objects and sets them up.
    virtual void SetupWindow();
    virtual void CleanupWindow();
    // The class of the window Create makes; the platform's plain window class by default.
    virtual LPCWSTR GetClassName() const;

    // Every message of the window: WM_COMMAND and WM_NOTIFY through the reflection above,
    // everything else through the response table, else DefaultProcessing.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The message being handled, to the window's earlier procedure; for a notification
    // reflected to a control, passes it on to the parent.
    virtual LRESULT DefaultProcessing();

    // Takes the window's messages over (the object then answers them first).
    void Attach(HWND handle);
    void SetCreationError(std::u16string error) { mCreationError = std::move(error); }
    void MarkCreated(HWND handle);

    // The window procedure of every object's window.
    static LRESULT CALLBACK StandardProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    struct TCurrentMessage {
        UINT message = 0;
        WPARAM wParam = 0;
        LPARAM lParam = 0;
        bool reflected = false;
        bool passedOn = false;
        bool defaulted = false;          // a dialog's message that went to DefaultProcessing
        bool viaDialogProcedure = false; // a dialog's message from its dialog procedure
        bool toDialogManager = false;    // passed on by the dialog: its procedure leaves it alone
        LRESULT defaultResult = 0;       // what the dialog manager answered, once defaulted
    };
    // Dispatches one message to this object, keeping it as the current one. Inline, since
    // every message of every object comes here.
    LRESULT Receive(TCurrentMessage& current)
    {
        if (current.message == WM_CREATE || current.message == WM_DESTROY || current.message == WM_NCDESTROY)
            return ReceiveLifeMessage(current);
        TCurrentMessage* outer = mCurrent;
        mCurrent = &current;
        const LRESULT result = WindowProc(current.message, current.wParam, current.lParam);
        mCurrent = outer;
        return result;
    }
    TCurrentMessage* mCurrent = nullptr;

private:
    friend class TDialog; // marks its objects as dialogs

    // Receive's WM_CREATE, WM_DESTROY and WM_NCDESTROY: the object is set up, cleaned up,
    // and lets the window go.
    LRESULT ReceiveLifeMessage(TCurrentMessage& current);
    // WindowProc's WM_COMMAND and WM_NOTIFY, and its WM_PAINT that Paint answers: out of line,
    // so that the route of every other message keeps to few registers.
    [[gnu::noinline]] LRESULT ReceiveNotification(UINT message, WPARAM wParam, LPARAM lParam);
    [[gnu::noinline]] LRESULT PaintWithObject();
    LRESULT Notify(TEventInfo& info, HWND control);
    void Forget();
    WNDPROC PreviousProcedure() const noexcept
    {
        return mPreviousProcedure != nullptr ? mPreviousProcedure : DefWindowProcW;
    }

    TWindow* mParent = nullptr;
    TModule* mModule = nullptr;
    HWND mHandle = nullptr;
    WNDPROC mPreviousProcedure = nullptr;
    bool mPassesOn = false; // AddsNoHandling, asked as the object took the window over
    bool mAlias = false; // an existing window that the object only names
    bool mSetUp = false;
    bool mDialog = false; // set by TDialog's constructors only
    std::u16string mTitle;
    std::u16string mCreationError;
    std::vector<TWindow*> mChildren;
};

} // namespace owl
