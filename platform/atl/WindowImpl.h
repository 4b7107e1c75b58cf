// ATL's window implementation: a class derived from CWindowImpl<T> owns a window of its own
// class, registered once, and receives the window's messages through its message map.
//
//   class TMarker : public ATL::CWindowImpl<TMarker> {
//       BEGIN_MSG_MAP(TMarker)
//           MESSAGE_HANDLER(WM_PAINT, OnPaint)
//       END_MSG_MAP()
//   };
//
// Order of calls for one window: Create binds the object to the window at its first message
// (WM_NCCREATE); each message goes to ProcessWindowMessage, then, when the map leaves it, to
// DefWindowProc; after WM_NCDESTROY the object no longer holds the handle and OnFinalMessage
// runs last, so it may delete the object. An object deleted while its window lives leaves a
// window that answers as the default procedure does.
#pragma once

#include "platform/atl/MessageMap.h"
#include "platform/atl/WinTraits.h"
#include "platform/atl/Window.h"
#include "platform/atl/WindowClassInfo.h"
#include "platform/atl/WindowThunk.h"

namespace ATL {

template <class TBase = CWindow> class CWindowImplRoot : public TBase, public CMessageMap {
public:
    virtual ~CWindowImplRoot() = default; // slots 1 and 2 (complete and deleting)
    CWindowImplRoot(const CWindowImplRoot&) = delete;
    CWindowImplRoot& operator=(const CWindowImplRoot&) = delete;

protected:
    CWindowImplRoot() = default;
};

template <class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImplBaseT : public CWindowImplRoot<TBase> {
public:
    ~CWindowImplBaseT() override
    {
        if (this->m_hWnd != nullptr)
            WindowThunk::Unbind(this->m_hWnd);
    }

    // The procedure the window class is registered with.
    virtual WNDPROC GetWindowProc() { return WindowProc; }
    // After the window's last message; the handle is null by then.
    virtual void OnFinalMessage(HWND window) { static_cast<void>(window); }

    static DWORD GetWndStyle(DWORD style) { return TWinTraits::GetWndStyle(style); }
    static DWORD GetWndExStyle(DWORD exStyle) { return TWinTraits::GetWndExStyle(exStyle); }

    LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        return ::DefWindowProcW(this->m_hWnd, message, wParam, lParam);
    }
    BOOL DestroyWindow() { return ::DestroyWindow(this->m_hWnd); }

    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // Bound by Create below as the CMessageMap base of this very class.
        auto* self = static_cast<CWindowImplBaseT*>(WindowThunk::ObjectOf(window, message));
        if (self == nullptr)
            return ::DefWindowProcW(window, message, wParam, lParam);
        self->m_hWnd = window;
        LRESULT result = 0;
        if (!self->ProcessWindowMessage(window, message, wParam, lParam, result, 0))
            result = ::DefWindowProcW(window, message, wParam, lParam);
        if (message == WM_NCDESTROY) {
            WindowThunk::Unbind(window);
            self->m_hWnd = nullptr;
            self->OnFinalMessage(window);
        }
        return result;
    }

protected:
    // One window per object: a second creation while the first window lives is refused.
    HWND Create(HWND parent, const RECT* rect, LPCWSTR windowName, DWORD style, DWORD exStyle, HMENU menuOrId,
                ATOM atom, HINSTANCE instance, LPVOID createParam)
    {
        if (this->m_hWnd != nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        // Without a rectangle the window manager's default position and size.
        const int x = rect != nullptr ? rect->left : CW_USEDEFAULT;
        const int y = rect != nullptr ? rect->top : CW_USEDEFAULT;
        const int width = rect != nullptr ? rect->right - rect->left : CW_USEDEFAULT;
        const int height = rect != nullptr ? rect->bottom - rect->top : CW_USEDEFAULT;
        WindowThunk::BeginCreation(this);
        HWND window = ::CreateWindowExW(exStyle, MAKEINTATOM(atom), windowName, style, x, y, width, height, parent,
                                        menuOrId, instance, createParam);
        WindowThunk::EndCreation();
        return window;
    }
};

template <class T, class TBase = CWindow, class TWinTraits = CControlWinTraits>
class CWindowImpl : public CWindowImplBaseT<TBase, TWinTraits> {
public:
    DECLARE_WND_CLASS(nullptr)

    // Without a rectangle the window manager places and sizes the window.
    HWND Create(HWND parent, const RECT* rect = nullptr, LPCWSTR windowName = nullptr, DWORD style = 0,
                DWORD exStyle = 0, HMENU menuOrId = nullptr, LPVOID createParam = nullptr)
    {
        CWndClassInfo& info = T::GetWndClassInfo();
        const ATOM atom = info.Register(this->GetWindowProc());
        if (atom == 0)
            return nullptr;
        return CWindowImplBaseT<TBase, TWinTraits>::Create(parent, rect, windowName, T::GetWndStyle(style),
                                                           T::GetWndExStyle(exStyle), menuOrId, atom, info.Instance(),
                                                           createParam);
    }
    HWND Create(HWND parent, const RECT& rect, LPCWSTR windowName = nullptr, DWORD style = 0, DWORD exStyle = 0,
                HMENU menuOrId = nullptr, LPVOID createParam = nullptr)
    {
        return Create(parent, &rect, windowName, style, exStyle, menuOrId, createParam);
    }
};

} // namespace ATL
