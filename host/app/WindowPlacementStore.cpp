/*
 * Remembers where windows were, how they were shown and whether they were closed, and passes
 * window messages on to hooks. HandleMessage first writes what a message reports into the
 * preferences, then offers the message to the hooks in the order they were added. RecallPlacement
 * and Remembered read the stored values back. The Request methods build messages of the same kinds
 * but offer them to the hooks only, so a request by itself changes nothing stored. The store holds
 * a reference on the preferences and on each hook it adds.
 */
#include "host/app/WindowPlacementStore.h"

#include "host/api/HostIds.h"
#include "host/api/WindowMessagePayloads.h"
#include "host/framework/Guarded.h"
#include "host/framework/HOXMessage.h"
#include "platform/win32/WindowMessages.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string>

namespace Kymorex {

namespace {

// Windows uses the low four bits of a system command internally, so they are masked off before
// comparing: 0xF032 becomes 0xF030, SC_MAXIMIZE.
constexpr DWORD kCommandMask = 0xFFF0;

// Widens char by char, which is right for ASCII only; the callers pass digits, commas and minus
// signs.
std::u16string Ascii(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}

std::u16string KeyOf(ULONGLONG windowId)
{
    // Sixteen hex digits and the terminator. The padding gives each id one fixed key: 0x1F ends in
    // 000000000000001F.
    char hex[17];
    std::snprintf(hex, sizeof(hex), "%016llX", static_cast<unsigned long long>(windowId));
    return u"kymorex\\windows\\" + Ascii(hex);
}

// "left,top,right,bottom"; nothing for anything else, so an edited file cannot place a window
// by accident.
std::optional<RECT> ParseRect(const std::u16string& text)
{
    // Four LONG values of at most 11 characters and three commas need 47, so no text written by
    // Remember is refused here.
    if (text.size() > 64)
        return std::nullopt;
    const std::string narrow(text.begin(), text.end());
    LONG parts[4]{};
    const char* at = narrow.data();
    const char* end = narrow.data() + narrow.size();
    for (int i = 0; i < 4; ++i) {
        // from_chars skips no spaces and reports an error for a missing or overflowing number.
        // "10,20,300,400" passes; "10,20,300" fails at the comma expected after 300.
        const auto [next, error] = std::from_chars(at, end, parts[i]);
        if (error != std::errc())
            return std::nullopt;
        at = next;
        if (i < 3) {
            if (at == end || *at != ',')
                return std::nullopt;
            ++at;
        }
    }
    // Text left after the fourth number makes the whole value invalid.
    if (at != end)
        return std::nullopt;
    return RECT{parts[0], parts[1], parts[2], parts[3]};
}

std::optional<DWORD> ParseCommand(const std::u16string& text)
{
    const std::string narrow(text.begin(), text.end());
    DWORD value = 0;
    const auto [next, error] = std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
    if (error != std::errc() || next != narrow.data() + narrow.size())
        return std::nullopt;
    // Remember stores the command in decimal, SC_MAXIMIZE as "61488"; any other number is dropped,
    // so that an edited file cannot bring in another command.
    if (value != SC_MINIMIZE && value != SC_MAXIMIZE && value != SC_RESTORE)
        return std::nullopt;
    return value;
}

ULONGLONG WindowIdOf(DWORD low, DWORD high)
{
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined. Low 2 and high
    // 1 give 0x100000002.
    return (ULONGLONG{high} << 32) | low;
}

} // namespace

WindowPlacementStore* WindowPlacementStore::Create(PreferenceStore& preferences)
{
    return new WindowPlacementStore(preferences);
}

WindowPlacementStore::WindowPlacementStore(PreferenceStore& preferences) : mPreferences(preferences)
{
    // Held until the destructor, so the preferences outlive every write made from here.
    mPreferences.AddRef();
}

WindowPlacementStore::~WindowPlacementStore()
{
    for (IMessageHandler* hook : mHooks)
        hook->Release();
    mPreferences.Release();
}

HRESULT WindowPlacementStore::QueryInterface(REFIID iid, void** object)
{
    if (object == nullptr)
        return E_POINTER;
    // IUnknown is answered through the IMessageHandler base each time, since COM identity needs
    // the same pointer for it whichever interface was asked.
    if (iid == IID_IUnknown || iid == IID_IMessageHandler || iid == IID_ISimpleMessageHandler) {
        *object = static_cast<IMessageHandler*>(this);
    } else if (iid == IID_IKymoWindowPlacementStore) {
        *object = static_cast<IKymoWindowPlacementStore*>(this);
    } else {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    AddRef();
    return S_OK;
}

ULONG WindowPlacementStore::AddRef()
{
    return ++mReferences;
}

ULONG WindowPlacementStore::Release()
{
    const ULONG left = --mReferences;
    if (left == 0)
        delete this;
    return left;
}

LONG WindowPlacementStore::HandleMessage(IHOXMessage* message)
{
    if (message == nullptr)
        return 0;
    try {
        // Recorded before the hooks see it, so a hook that handles the message cannot keep the
        // placement from being stored. If recording throws, the hooks are not asked and the answer
        // is 0.
        Remember(message);
        return Offer(message) ? 1 : 0;
    } catch (...) {
        return 0;
    }
}

void WindowPlacementStore::Remember(IHOXMessage* message)
{
    // Only the host's own messages tell their payload's size.
    const Hox::HOXMessage* known = Hox::HOXMessage::FromInterface(message);
    if (known == nullptr || known->Payload() == nullptr)
        return;
    const DWORD id = known->Id();
    if (id == kMsgWindowPosition && known->PayloadSize() >= sizeof(WindowPositionPayload)) {
        WindowPositionPayload payload;
        // Copied bytewise into a local, so the payload's alignment does not matter.
        std::copy_n(static_cast<const unsigned char*>(known->Payload()), sizeof(payload),
                    reinterpret_cast<unsigned char*>(&payload));
        // A window with no area has no place to come back to.
        if (payload.right <= payload.left || payload.bottom <= payload.top)
            return;
        const std::u16string key = KeyOf(WindowIdOf(payload.windowIdLow, payload.windowIdHigh));
        mPreferences.Write(key + u"\\rect",
                           Ascii(std::to_string(payload.left) + "," + std::to_string(payload.top) + "," +
                                 std::to_string(payload.right) + "," + std::to_string(payload.bottom)));
        // A window that reports a position is open, so an earlier closed mark is taken back.
        mPreferences.Write(key + u"\\closed", u"0");
        return;
    }
    if ((id != kMsgWindowShowState && id != kMsgWindowClosed) || known->PayloadSize() < sizeof(WindowStatePayload))
        return;
    WindowStatePayload payload;
    std::copy_n(static_cast<const unsigned char*>(known->Payload()), sizeof(payload),
                reinterpret_cast<unsigned char*>(&payload));
    const std::u16string key = KeyOf(WindowIdOf(payload.windowIdLow, payload.windowIdHigh));
    if (id == kMsgWindowClosed) {
        // Only the mark changes; the rectangle and show command stay for the next time the window
        // opens.
        mPreferences.Write(key + u"\\closed", u"1");
        return;
    }
    const DWORD command = payload.value & kCommandMask;
    // Other system commands say nothing about how the window is shown and leave the stored state
    // alone.
    if (command == SC_MINIMIZE || command == SC_MAXIMIZE || command == SC_RESTORE) {
        mPreferences.Write(key + u"\\show", Ascii(std::to_string(command)));
        mPreferences.Write(key + u"\\closed", u"0");
    }
}

bool WindowPlacementStore::Offer(IHOXMessage* message)
{
    // A hook may leave while it handles the message: walk a copy, each kept alive meanwhile.
    std::vector<IMessageHandler*> hooks = mHooks;
    for (IMessageHandler* hook : hooks)
        hook->AddRef();
    bool handled = false;
    for (IMessageHandler* hook : hooks) {
        // The first hook that accepts the message and returns nonzero ends the offer. The loop
        // still runs on, because each remaining hook has a reference to give back.
        if (!handled && hook->ShouldHandle(message) != FALSE)
            handled = hook->HandleMessage(message) != 0;
        hook->Release();
    }
    return handled;
}

HRESULT WindowPlacementStore::AddHook(IMessageHandler* hook)
{
    if (hook == nullptr)
        return E_POINTER;
    // Hooked to itself, the store would call its own HandleMessage from Offer without end.
    if (hook == static_cast<IMessageHandler*>(this))
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        // A hook added twice is kept once, with one reference and one SetParent call.
        if (std::find(mHooks.begin(), mHooks.end(), hook) != mHooks.end())
            return S_OK;
        if (mHooks.size() >= kHookLimit)
            return E_FAIL;
        // Stored before the hook is touched: if the list cannot grow, the hook has neither an
        // extra reference nor a parent.
        mHooks.push_back(hook);
        hook->AddRef();
        hook->SetParent(this);
        return S_OK;
    });
}

HRESULT WindowPlacementStore::RemoveHook(IMessageHandler* hook)
{
    const auto found = std::find(mHooks.begin(), mHooks.end(), hook);
    if (hook == nullptr || found == mHooks.end())
        return S_FALSE;
    // Out of the list before the hook is called, so a call back into the store no longer finds it.
    mHooks.erase(found);
    hook->SetParent(nullptr);
    // Released last: the release may reach back into the store.
    hook->Release();
    return S_OK;
}

HRESULT WindowPlacementStore::SetParent(IMessageHandler*)
{
    return E_NOTIMPL;
}

HRESULT WindowPlacementStore::GetRoot(IMessageHandler** root)
{
    // The store is the top of its hook chain and returns itself, with a reference for the caller.
    // A null pointer is tolerated and still gives S_OK.
    if (root != nullptr) {
        AddRef();
        *root = this;
    }
    return S_OK;
}

BOOL WindowPlacementStore::ShouldHandle(IHOXMessage*)
{
    return TRUE;
}

// S_FALSE with a null reply means that no usable rectangle is stored; the caller then has no
// placement to apply.
HRESULT WindowPlacementStore::RecallPlacement(IHOXMessage* request, IUnknown** reply)
{
    if (reply == nullptr)
        return E_POINTER;
    *reply = nullptr;
    const Hox::HOXMessage* known = Hox::HOXMessage::FromInterface(request);
    if (known == nullptr || !known->HasObject() || known->Id() != kMsgWindowPosition)
        return E_INVALIDARG;
    return Hox::Guarded([&] {
        const RememberedWindow window = Remembered(WindowIdOf(known->ObjectIdLow(), known->ObjectIdHigh()));
        if (!window.rect)
            return S_FALSE;
        const WindowPositionPayload payload{kWindowPositionDescriptor, known->ObjectIdLow(), known->ObjectIdHigh(),
                                            window.rect->left,         window.rect->top,     window.rect->right,
                                            window.rect->bottom};
        // The reference that comes with the new message passes to the caller through reply.
        Hox::HOXMessage* answer = Hox::HOXMessage::Create(kMsgWindowPosition, 0, 0, &payload, sizeof(payload));
        answer->SetObject(known->ObjectIdLow(), known->ObjectIdHigh(), GUID_HostPersistentWindow);
        *reply = static_cast<IHOXMessage*>(answer);
        return S_OK;
    });
}

// A value that is absent or does not parse leaves its field empty, independently of the others, so
// a damaged rectangle does not lose the show command.
RememberedWindow WindowPlacementStore::Remembered(ULONGLONG windowId) const
{
    RememberedWindow window;
    const std::u16string key = KeyOf(windowId);
    if (const auto rect = mPreferences.Value(key + u"\\rect"))
        window.rect = ParseRect(*rect);
    if (const auto show = mPreferences.Value(key + u"\\show"))
        window.showCommand = ParseCommand(*show);
    if (const auto closed = mPreferences.Value(key + u"\\closed"))
        window.closed = *closed == u"1";
    return window;
}

// Goes to Offer and not to HandleMessage, so what was asked for is not recorded. The result tells
// whether a hook handled it.
bool WindowPlacementStore::Request(DWORD id, ULONGLONG windowId, const void* payload, ULONG size)
{
    Hox::HOXMessage* message = Hox::HOXMessage::Create(id, 0, 0, payload, size);
    message->SetObject(static_cast<DWORD>(windowId), static_cast<DWORD>(windowId >> 32), GUID_HostPersistentWindow);
    bool handled = false;
    try {
        handled = Offer(message);
    } catch (...) {
        // A hook may throw through Offer; the message is released here before the exception goes
        // on to the caller.
        message->Release();
        throw;
    }
    message->Release();
    return handled;
}

bool WindowPlacementStore::RequestMove(ULONGLONG windowId, const RECT& rect)
{
    // The id is split into the halves that WindowIdOf joins again: 0x100000002 gives low 2 and
    // high 1.
    const WindowPositionPayload payload{kWindowPositionDescriptor,
                                        static_cast<DWORD>(windowId),
                                        static_cast<DWORD>(windowId >> 32),
                                        rect.left,
                                        rect.top,
                                        rect.right,
                                        rect.bottom};
    return Request(kMsgWindowPosition, windowId, &payload, sizeof(payload));
}

bool WindowPlacementStore::RequestShow(ULONGLONG windowId, DWORD systemCommand)
{
    // The command is sent unmasked; the mask is applied only when Remember reads a message.
    const WindowStatePayload payload{kWindowStateDescriptor, static_cast<DWORD>(windowId),
                                     static_cast<DWORD>(windowId >> 32), systemCommand};
    return Request(kMsgWindowShowState, windowId, &payload, sizeof(payload));
}

bool WindowPlacementStore::RequestClose(ULONGLONG windowId, DWORD flag)
{
    // The flag travels in the field that holds the command for a show request; Remember does not
    // read it for a close.
    const WindowStatePayload payload{kWindowStateDescriptor, static_cast<DWORD>(windowId),
                                     static_cast<DWORD>(windowId >> 32), flag};
    return Request(kMsgWindowClosed, windowId, &payload, sizeof(payload));
}

void WindowPlacementStore::DropHooksIf(const std::function<bool(IMessageHandler*)>& gone)
{
    // Unlike RemoveHook, this neither calls SetParent nor releases: the dropped hooks are not
    // called, and their references are not given back.
    std::erase_if(mHooks, gone);
}

} // namespace Kymorex
