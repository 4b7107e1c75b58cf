// The part of the module's floating panels that the host remembers: where the window was,
// whether it was minimised or maximised, and whether it was closed, under a 64-bit window id.
// The window reports its moves, show-state changes and closing to the host as messages
// (kMsgWindowPosition, kMsgWindowShowState, kMsgWindowClosed) and obeys the host's requests
// to move, show or close it.
//
// A panel is an OWL window and this part: it names its window (PersistentWindow), offers its
// window messages to FindPersistent after its own response table, and lists this part's event
// table as its table's base. It joins the host's placement store while its window lives, so
// that its notices reach the host, and leaves it before it goes.
#pragma once

#include "host/api/IKymoWindowPlacementStore.h"
#include "hostclient/AppMessageHandler.h"
#include "hostclient/EventTableBuilder.h"
#include "platform/com/ComPtr.h"
#include "platform/owl/ResponseTable.h"
#include "platform/owl/Window.h"
#include "platform/win32/WinTypes.h"
#include "platform/win32/Window.h"

class PersistantWnd : public AppMessageHandler {
public:
    // Option bits.
    static constexpr DWORD kKeepSizeOnMove = 0x1;    // the host's move requests keep the size
    static constexpr DWORD kParentCoordinates = 0x2; // positions relative to the parent's client area
    static constexpr DWORD kCloseNoticeFlag = 0x8;   // becomes flag bit 0 of the close notice

    // `windowId` is the creator's and outlives this part: the first word a message id of the
    // module, the second the creator's choice.
    explicit PersistantWnd(const ULONGLONG* windowId);

    // Sends the close notice and marks the window closed.
    virtual void NotifyClosed();
    // WM_CLOSE to the window.
    virtual void Close();
    virtual ULONGLONG GetWindowId() const;

    // First placement, centred on the parent (or the desktop), sending no notices meanwhile.
    void CenterWindow();
    // Asks the store for the window's remembered position and, when it has one, moves the
    // window there as a move request would. Answers whether the store had one.
    bool RestorePlacement(IKymoWindowPlacementStore* store);

    // Hooks the window into the host's placement store, which its notices reach from then on;
    // answers the store (null when the host offers none, and the notices go nowhere).
    IKymoWindowPlacementStore* JoinHostPlacements();
    void LeaveHostPlacements();

    // The window messages of this part: true when it answered the message, false when the
    // message goes on to the window's default handling (after this part has seen it).
    bool FindPersistent(owl::TEventInfo& info);

    DWORD mOptions = 0;
    bool mClosed = false;
    int mLastShowCommand = -1;

    HOX_DECLARE_EVENT_TABLE();

protected:
    ~PersistantWnd() override;

    // The window this part remembers.
    virtual owl::TWindow& PersistentWindow() = 0;

    LONG OnCloseRequest(DWORD descriptor, DWORD idLow, DWORD idHigh, DWORD flag);
    LONG OnMoveRequest(DWORD descriptor, DWORD idLow, DWORD idHigh, LONG left, LONG top, LONG right, LONG bottom);
    LONG OnShowRequest(DWORD descriptor, DWORD idLow, DWORD idHigh, DWORD command);

private:
    bool IsMine(DWORD idLow, DWORD idHigh) const;
    // Position and show notices go only for an id whose first word is a message id.
    bool SendsNotices() const;
    void SendPositionNotice(bool afterSizeMove);
    void SendShowNotice(DWORD command);
    template <class Payload> void SendNotice(DWORD id, DWORD flags, const Payload& payload);
    void OnPositionChanged(const WINDOWPOS* position);

    const ULONGLONG* mWindowId;
    ComPtr<IMessageHandler> mPlacements; // while the window is hooked into the host's store
};
