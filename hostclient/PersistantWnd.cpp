/*
 * Keeps a window's place and show state in step with the host. FindPersistent picks out window
 * messages and has position, show-state and closed notices sent through SendNotice; in the other
 * direction the event table hands requests to OnCloseRequest, OnMoveRequest and OnShowRequest,
 * which act only on this window's id. JoinHostPlacements hooks the window into the host's
 * placement store, RestorePlacement asks a store for the remembered place, and LeaveHostPlacements
 * ends the tie, at the latest in the destructor.
 */
#include "hostclient/PersistantWnd.h"

#include "host/api/HostIds.h"
#include "host/api/IHOXClassRegistry.h"
#include "host/api/IHOXMessageObjectFactory.h"
#include "host/api/WindowMessagePayloads.h"
#include "hostclient/ApplicationVisible.h"
#include "hostclient/FrameworkAccessors.h"
#include "hostclient/MessageId.h"
#include "hostclient/WindowPlacement.h"
#include "platform/win32/Monitor.h"
#include "platform/win32/Window.h"

namespace {

// Windows uses the low four bits of a WM_SYSCOMMAND parameter itself: 0xF032 and 0xF030 both mean
// SC_MAXIMIZE, so the bits are masked off before comparing.
constexpr DWORD kCommandMask = 0xFFF0;
// A move that the notice tells while it is still going on.
constexpr DWORD kMovingFlag = 0x1;

// Restores the sender's state however the placement ends.
class SenderPause {
public:
    explicit SenderPause(HOXMessageSender& sender) : mSender(sender), mWasEnabled(sender.IsEnabled())
    {
        mSender.Enable(false);
    }
    SenderPause(const SenderPause&) = delete;
    SenderPause& operator=(const SenderPause&) = delete;
    ~SenderPause() { mSender.Enable(mWasEnabled); }

private:
    HOXMessageSender& mSender;
    bool mWasEnabled;
};

// Null when the factory is missing or fails. The id goes in halves: 0x0000000500010002 as low
// 0x00010002 and high 0x5.
ComPtr<IHOXMessage> BaseMessage(DWORD id, ULONGLONG windowId)
{
    ComPtr<IHOXMessage> message;
    IHOXMessageObjectFactory* factory = GetMessageObjectFactory();
    if (factory == nullptr)
        return message;
    if (FAILED(factory->CreateBaseMessage(id, static_cast<DWORD>(windowId), static_cast<DWORD>(windowId >> 32),
                                          GUID_HostPersistentWindow, message.Out())))
        message.Reset();
    return message;
}

} // namespace

// clang-format off
HOX_BEGIN_EVENT_TABLE(PersistantWnd)
    MessageEventEntry(FixedId<kMsgWindowClosed>, &PersistantWnd::OnCloseRequest),
    MessageEventEntry(FixedId<kMsgWindowPosition>, &PersistantWnd::OnMoveRequest),
    MessageEventEntry(FixedId<kMsgWindowShowState>, &PersistantWnd::OnShowRequest),
HOX_END_EVENT_TABLE();
// clang-format on

PersistantWnd::PersistantWnd(const ULONGLONG* windowId) : mWindowId(windowId) {}

PersistantWnd::~PersistantWnd()
{
    LeaveHostPlacements();
}

// Read through the pointer on each call, so a changed id counts at once.
ULONGLONG PersistantWnd::GetWindowId() const
{
    return mWindowId != nullptr ? *mWindowId : 0;
}

bool PersistantWnd::IsMine(DWORD idLow, DWORD idHigh) const
{
    const ULONGLONG id = GetWindowId();
    return idLow == static_cast<DWORD>(id) && idHigh == static_cast<DWORD>(id >> 32);
}

// Only the upper 16 bits of the id's low half count: 0x00010000 sends notices, 0x0000FFFF does
// not, whatever the high half holds.
bool PersistantWnd::SendsNotices() const
{
    return (static_cast<DWORD>(GetWindowId()) & 0xFFFF0000u) != 0;
}

template <class Payload> void PersistantWnd::SendNotice(DWORD id, DWORD flags, const Payload& payload)
{
    try {
        // Without the framework's factory there is no message to send.
        ComPtr<IHOXMessage> base = BaseMessage(id, GetWindowId());
        if (!base)
            return;
        MessageRecordOf<Payload> record{};
        record.id = id;
        record.flags = flags;
        record.payload = payload;
        SendMessageEx(record, base.Get());
    } catch (...) {
        // A notice is the host's convenience: the window goes on without it.
    }
}

void PersistantWnd::SendPositionNotice(bool afterSizeMove)
{
    HWND window = PersistentWindow().GetHandle();
    // The rectangle of a maximised or minimised window is not its normal place, so it is not told.
    if (!SendsNotices() || window == nullptr || IsZoomed(window) || IsIconic(window))
        return;
    owl::TRect rect = PersistentWindow().GetWindowRect();
    // A window at (130, 90) whose parent's client area starts at (100, 50) is told as (30, 40).
    // Without a parent the screen coordinates stay.
    if ((mOptions & kParentCoordinates) != 0) {
        POINT origin{0, 0};
        if (HWND parent = GetParent(window); parent != nullptr && ClientToScreen(parent, &origin))
            rect.Offset(-origin.x, -origin.y);
    }
    const ULONGLONG id = GetWindowId();
    const WindowPositionPayload payload{kWindowPositionDescriptor,
                                        static_cast<DWORD>(id),
                                        static_cast<DWORD>(id >> 32),
                                        rect.left,
                                        rect.top,
                                        rect.right,
                                        rect.bottom};
    SendNotice(kMsgWindowPosition, (afterSizeMove ? 0 : kMovingFlag) | kWindowNoticeFlags, payload);
}

void PersistantWnd::SendShowNotice(DWORD command)
{
    if (!SendsNotices())
        return;
    const ULONGLONG id = GetWindowId();
    const WindowStatePayload payload{kWindowStateDescriptor, static_cast<DWORD>(id), static_cast<DWORD>(id >> 32),
                                     command};
    SendNotice(kMsgWindowShowState, kWindowNoticeFlags, payload);
}

// Bit 3 of mOptions travels as bit 0 of the notice's flags: options of 0x8 give 1. mClosed is set
// even when no notice could be sent, as SendNotice lets no exception out.
void PersistantWnd::NotifyClosed()
{
    const ULONGLONG id = GetWindowId();
    const WindowStatePayload payload{kWindowStateDescriptor, static_cast<DWORD>(id), static_cast<DWORD>(id >> 32), 0};
    SendNotice(kMsgWindowClosed, ((mOptions >> 3) & 1) | kWindowNoticeFlags, payload);
    mClosed = true;
}

// Returns only after the window has dealt with WM_CLOSE. FindPersistent sends the closed notice
// for SC_CLOSE, not for this message.
void PersistantWnd::Close()
{
    SendMessageW(PersistentWindow().GetHandle(), WM_CLOSE, 0, 0);
}

void PersistantWnd::CenterWindow()
{
    // The move comes back as WM_WINDOWPOSCHANGED, from which OnPositionChanged would send a
    // position notice; the sender is disabled meanwhile and then gets its former state back.
    SenderPause pause(*this);
    CenterOnParent(PersistentWindow().GetHandle());
}

// The request carries the window's id, and the reply runs through the event table like a request
// from the host, so OnMoveRequest checks and applies a position. True means that the store
// replied, not that the window moved.
bool PersistantWnd::RestorePlacement(IKymoWindowPlacementStore* store)
{
    if (store == nullptr)
        return false;
    ComPtr<IHOXMessage> request = BaseMessage(kMsgWindowPosition, GetWindowId());
    if (!request)
        return false;
    ComPtr<IUnknown> reply;
    if (store->RecallPlacement(request.Get(), reply.Out()) != S_OK || !reply)
        return false;
    ComPtr<IHOXMessage> position;
    if (SUCCEEDED(reply->QueryInterface(IID_IHOXMessage, reinterpret_cast<void**>(position.Out()))) && position)
        DispatchMessageEvent(position.Get());
    return true;
}

// mPlacements is set only after AddHook has succeeded, so a failed attempt keeps nothing and a
// later call tries again. The result is borrowed: the caller must not release it.
IKymoWindowPlacementStore* PersistantWnd::JoinHostPlacements()
{
    if (!mPlacements) {
        IHOXClassRegistry* registry = GetHOXClassRegistry();
        ComPtr<IMessageHandler> store;
        if (registry == nullptr ||
            FAILED(registry->GetClassObject(kServiceWindowPlacements, IID_IMessageHandler,
                                            reinterpret_cast<void**>(store.Out()))) ||
            !store || FAILED(store->AddHook(this)))
            return nullptr;
        mPlacements = store;
    }
    IKymoWindowPlacementStore* placements = nullptr;
    if (FAILED(mPlacements->QueryInterface(IID_IKymoWindowPlacementStore, reinterpret_cast<void**>(&placements))))
        return nullptr;
    // The store lives while this window is hooked into it.
    placements->Release();
    return placements;
}

void PersistantWnd::LeaveHostPlacements()
{
    if (!mPlacements)
        return;
    // Called while mPlacements still holds the store, since the Reset after it may drop the last
    // reference.
    LeaveTree();
    mPlacements.Reset();
}

// True means that the message is dealt with and info.result is its answer; false passes it on,
// even after a notice was sent.
bool PersistantWnd::FindPersistent(owl::TEventInfo& info)
{
    switch (info.message) {
    case WM_WINDOWPOSCHANGED:
        OnPositionChanged(reinterpret_cast<const WINDOWPOS*>(info.lParam));
        return false;
    case WM_EXITSIZEMOVE:
        // The drag is over: this notice lacks the moving flag that those from WM_WINDOWPOSCHANGED
        // carry.
        SendPositionNotice(true);
        info.result = 0;
        return true;
    case WM_SYSCOMMAND:
        switch (static_cast<DWORD>(info.wParam) & kCommandMask) {
        case SC_MINIMIZE:
        case SC_MAXIMIZE:
        case SC_RESTORE:
            // The command goes out unmasked; OnShowRequest masks what it receives.
            SendShowNotice(static_cast<DWORD>(info.wParam));
            break;
        case SC_CLOSE:
            NotifyClosed();
            break;
        default:
            break;
        }
        // The command itself is the window's default handling.
        return false;
    case WM_DESTROY:
    case WM_ENTERSIZEMOVE:
        info.result = 0;
        return true;
    default:
        return false;
    }
}

void PersistantWnd::OnPositionChanged(const WINDOWPOS* position)
{
    // Both bits together mean neither moved nor resized, as in a mere change of z-order; with
    // either one clear, the place is told.
    if (position != nullptr && (position->flags & (SWP_NOSIZE | SWP_NOMOVE)) != (SWP_NOSIZE | SWP_NOMOVE))
        SendPositionNotice(false);
    WINDOWPLACEMENT placement{};
    placement.length = sizeof(placement);
    if (!GetWindowPlacement(PersistentWindow().GetHandle(), &placement))
        return;
    const int command = static_cast<int>(placement.showCmd);
    // Restored from maximised by other means than the window menu, the taskbar for one.
    if (command != mLastShowCommand && mLastShowCommand == SW_SHOWMAXIMIZED &&
        (command == SW_SHOWNORMAL || command == SW_SHOW || command == SW_RESTORE || command == SW_SHOWDEFAULT))
        SendShowNotice(SC_RESTORE);
    mLastShowCommand = command;
}

// Closes only a window that has a parent, and only for a flag of 0. The result 0 means handled, 1
// not handled.
LONG PersistantWnd::OnCloseRequest(DWORD, DWORD idLow, DWORD idHigh, DWORD flag)
{
    if (!IsMine(idLow, idHigh) || PersistentWindow().GetParentH() == nullptr || flag != 0)
        return 1;
    Close();
    return 0;
}

LONG PersistantWnd::OnMoveRequest(DWORD, DWORD idLow, DWORD idHigh, LONG left, LONG top, LONG right, LONG bottom)
{
    owl::TWindow& window = PersistentWindow();
    if (!IsMine(idLow, idHigh) || window.GetHandle() == nullptr)
        return 1;
    const owl::TRect current = window.GetWindowRect();
    const owl::TRect requested(left, top, right, bottom);
    // A request for the place the window already has ends here, so it causes no further move and
    // no new position notice.
    if (requested == current)
        return 1;
    // A place remembered from another run may lie on a monitor that is gone, or be damaged:
    // the window comes onto a present monitor's work area.
    const owl::TRect target = RectOnPresentMonitor(requested, current);
    UINT flags = SWP_NOZORDER | SWP_NOACTIVATE;
    if ((mOptions & kKeepSizeOnMove) != 0)
        flags |= SWP_NOSIZE;
    window.SetWindowPos(nullptr, target, flags);
    // Not handled: the hooks see the request too.
    return 1;
}

// An existing window is shown as asked at once; for one not yet created the request goes into its
// style. A hidden application overrides the command: the window gets SW_HIDE or loses WS_VISIBLE.
LONG PersistantWnd::OnShowRequest(DWORD, DWORD idLow, DWORD idHigh, DWORD command)
{
    if (!IsMine(idLow, idHigh))
        return 1;
    owl::TWindow& window = PersistentWindow();
    const bool visible = IsApplicationVisible();
    const DWORD masked = command & kCommandMask;
    if (HWND handle = window.GetHandle()) {
        int show = SW_SHOW;
        if (!visible)
            show = SW_HIDE;
        else if (masked == SC_MINIMIZE)
            show = SW_MINIMIZE;
        else if (masked == SC_MAXIMIZE)
            show = SW_SHOWMAXIMIZED;
        else if (masked == SC_RESTORE)
            show = SW_RESTORE;
        WINDOWPLACEMENT placement{};
        placement.length = sizeof(placement);
        // Read first and written back with only showCmd changed, so that the normal rectangle and
        // the minimised and maximised positions are kept.
        if (GetWindowPlacement(handle, &placement)) {
            placement.showCmd = static_cast<UINT>(show);
            SetWindowPlacement(handle, &placement);
        }
        return 0;
    }
    // Not made yet: the request shapes how it will be made.
    if (!visible)
        window.Attr.Style &= ~WS_VISIBLE;
    // Applies to a hidden application too: its window is then made maximised or minimised, but not
    // visible. Other commands, SC_RESTORE included, leave these style bits alone.
    if (masked == SC_MAXIMIZE)
        window.Attr.Style |= WS_MAXIMIZE;
    else if (masked == SC_MINIMIZE)
        window.Attr.Style |= WS_MINIMIZE;
    return 0;
}
