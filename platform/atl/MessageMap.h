// Message maps: a window implementation lists its handlers between BEGIN_MSG_MAP and
// END_MSG_MAP, and the window procedure asks the map before the default procedure.
//
//   BEGIN_MSG_MAP(TMyWindow)
//       MESSAGE_HANDLER(WM_PAINT, OnPaint)
//   END_MSG_MAP()
//
//   LRESULT OnPaint(UINT message, WPARAM wParam, LPARAM lParam, BOOL& handled);
//
// A handler finds `handled` TRUE; setting it FALSE passes the message on to the next entry and
// at last to the default procedure, and the handler's answer is then dropped.
#pragma once

#include "platform/win32/WinTypes.h"

namespace ATL {

class CMessageMap {
public:
    // TRUE when the map handled the message; `result` is then the answer. `mapId` selects an
    // alternate map; only map 0 exists here.
    virtual BOOL ProcessWindowMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result,
                                      DWORD mapId) = 0; // slot 0

protected:
    ~CMessageMap() = default;
};

} // namespace ATL

// Declares the map public, as the window procedure calls it.
#define BEGIN_MSG_MAP(theClass)                                                                                        \
public:                                                                                                                \
    BOOL ProcessWindowMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT& lResult,                    \
                              DWORD dwMsgMapID = 0) override                                                           \
    {                                                                                                                  \
        static_cast<void>(hWnd);                                                                                       \
        static_cast<void>(uMsg);                                                                                       \
        static_cast<void>(wParam);                                                                                     \
        static_cast<void>(lParam);                                                                                     \
        static_cast<void>(lResult);                                                                                    \
        BOOL bHandled = TRUE;                                                                                          \
        if (dwMsgMapID != 0)                                                                                           \
            return FALSE;

#define MESSAGE_HANDLER(msg, func)                                                                                     \
    if (uMsg == (msg)) {                                                                                               \
        bHandled = TRUE;                                                                                               \
        const LRESULT answer = func(uMsg, wParam, lParam, bHandled);                                                   \
        if (bHandled) {                                                                                                \
            lResult = answer;                                                                                          \
            return TRUE;                                                                                               \
        }                                                                                                              \
    }

#define END_MSG_MAP()                                                                                                  \
    static_cast<void>(bHandled);                                                                                       \
    return FALSE;                                                                                                      \
    }
