// The host's memory of persistent windows: what a window reports is recalled by the next run
// of the host, what makes no place to come back to is not kept, and the host's requests reach
// the hooked windows.
#include "host/app/WindowPlacementStore.h"
#include "host/api/HostIds.h"
#include "host/api/WindowMessagePayloads.h"
#include "host/app/PreferenceStore.h"
#include "host/framework/HOXMessage.h"
#include "platform/com/ComPtr.h"
#include "platform/win32/WindowMessages.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

using namespace Kymorex;

namespace {

// The upper half is 7 and the lower half 0x80020001; messages carry the two separately.
constexpr ULONGLONG kPanelId = 0x0000000780020001ULL;
// Shares its lower half with the panel's id and differs only in the upper one, so a store that
// looked at the lower half alone would confuse the two windows.
constexpr ULONGLONG kOtherId = 0x0000000180020001ULL;

ComPtr<Hox::HOXMessage> Notice(DWORD id, const void* payload, ULONG size)
{
    // Adopt takes over the reference that Create hands out, without adding another.
    return ComPtr<Hox::HOXMessage>::Adopt(Hox::HOXMessage::Create(id, kWindowNoticeFlags, 0, payload, size));
}

ComPtr<Hox::HOXMessage> PositionNotice(ULONGLONG window, RECT rect)
{
    // The cast keeps the lower 32 bits of the id and the shift brings down the upper ones, in the
    // order the payload expects.
    const WindowPositionPayload payload{kWindowPositionDescriptor,
                                        static_cast<DWORD>(window),
                                        static_cast<DWORD>(window >> 32),
                                        rect.left,
                                        rect.top,
                                        rect.right,
                                        rect.bottom};
    return Notice(kMsgWindowPosition, &payload, sizeof(payload));
}

// What the value means depends on the message: a show command for kMsgWindowShowState, while the
// closed notice here passes 0.
ComPtr<Hox::HOXMessage> StateNotice(DWORD id, ULONGLONG window, DWORD value)
{
    const WindowStatePayload payload{kWindowStateDescriptor, static_cast<DWORD>(window),
                                     static_cast<DWORD>(window >> 32), value};
    return Notice(id, &payload, sizeof(payload));
}

// A persistent window as the store sees it: it notes each message offered to it.
class NotingWindow final : public IMessageHandler {
public:
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** object) override
    {
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++mReferences; }
    ULONG STDMETHODCALLTYPE Release() override { return --mReferences; }
    // Notes the message before answering, so one that it declines is recorded too. A result of 1
    // tells the store that the request is dealt with, and 0 lets it go on to the next window.
    LONG STDMETHODCALLTYPE HandleMessage(IHOXMessage* message) override
    {
        const Hox::HOXMessage* known = Hox::HOXMessage::FromInterface(message);
        mSeen.push_back({known->Id(), known->ObjectIdLow(), known->ObjectIdHigh()});
        return mHandles ? 1 : 0;
    }
    HRESULT STDMETHODCALLTYPE AddHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE RemoveHook(IMessageHandler*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE SetParent(IMessageHandler* parent) override
    {
        // Kept as a plain pointer without a reference, so the window and the store, which does
        // hold a reference to it, do not keep each other alive.
        mParent = parent;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetRoot(IMessageHandler**) override { return E_NOTIMPL; }
    BOOL STDMETHODCALLTYPE ShouldHandle(IHOXMessage*) override { return TRUE; }

    // The values are copied out, so an entry stays readable after its message has been released.
    struct Seen {
        DWORD id;
        DWORD windowLow;
        DWORD windowHigh;
    };
    std::vector<Seen> mSeen;
    IMessageHandler* mParent = nullptr;
    // The one reference stands for the test's own local variable. Each hook adds to it, and
    // Release never deletes.
    ULONG mReferences = 1;
    bool mHandles = false;
};

class WindowPlacementStoreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = ::testing::TempDir() + "placements-XXXXXX";
        // mkdtemp replaces the six X characters in place, so it needs the string's writable
        // buffer; the finished path is then in the pattern.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        mFolder = pattern;
        Start();
    }
    void TearDown() override
    {
        // The store was built on the preferences, so it goes first, and the folder with the
        // preferences file goes last.
        mStore.Reset();
        mPreferences.Reset();
        std::filesystem::remove_all(mFolder);
    }

    // A host that starts: its preferences read from the file the last one wrote.
    void Start()
    {
        mStore.Reset();
        // The right-hand side is evaluated before the assignment drops the old object, so the old
        // preferences still exist while the new ones are created on the same file. What was
        // reported must have reached the file by then.
        mPreferences = ComPtr<PreferenceStore>::Adopt(PreferenceStore::Create(mFolder + "/preferences"));
        mStore = ComPtr<WindowPlacementStore>::Adopt(WindowPlacementStore::Create(*mPreferences));
    }

    // The position the store answers for the window, as its reply carries it.
    std::optional<WindowPositionPayload> Recalled(ULONGLONG window)
    {
        // The request has no payload; the object id set on the next line tells the store which
        // window is meant.
        ComPtr<Hox::HOXMessage> request = Notice(kMsgWindowPosition, nullptr, 0);
        request->SetObject(static_cast<DWORD>(window), static_cast<DWORD>(window >> 32), GUID_HostPersistentWindow);
        ComPtr<IUnknown> reply;
        const HRESULT answer = mStore->RecallPlacement(request.Get(), reply.Out());
        // S_FALSE is the regular answer for a window with no usable position, and it must leave
        // the reply empty.
        if (answer != S_OK) {
            EXPECT_EQ(answer, S_FALSE);
            EXPECT_FALSE(reply);
            return std::nullopt;
        }
        ComPtr<IHOXMessage> message;
        EXPECT_EQ(reply->QueryInterface(IID_IHOXMessage, reinterpret_cast<void**>(message.Out())), S_OK);
        const Hox::HOXMessage* known = Hox::HOXMessage::FromInterface(message.Get());
        EXPECT_EQ(known->Id(), kMsgWindowPosition);
        EXPECT_EQ(known->PayloadSize(), sizeof(WindowPositionPayload));
        // Returned by value, because the message and the reply are released when this function
        // ends.
        return *static_cast<const WindowPositionPayload*>(known->Payload());
    }

    std::string mFolder;
    ComPtr<PreferenceStore> mPreferences;
    ComPtr<WindowPlacementStore> mStore;
};

TEST_F(WindowPlacementStoreTest, TheLastReportedPositionIsRecalledByTheNextRunOfTheHost)
{
    mStore->HandleMessage(PositionNotice(kPanelId, {10, 20, 310, 120}).Get());
    // A later report replaces the earlier one, so 40, 50, 340, 150 is expected below.
    mStore->HandleMessage(PositionNotice(kPanelId, {40, 50, 340, 150}).Get());
    // Windows uses the low four bits of a system command for itself. SC_MINIMIZE is 0xF020, so
    // 0xF022 is sent and 0xF020 must be remembered.
    mStore->HandleMessage(StateNotice(kMsgWindowShowState, kPanelId, SC_MINIMIZE | 2).Get());
    // Closing marks the window as closed but does not erase its position, which is still recalled
    // below.
    mStore->HandleMessage(StateNotice(kMsgWindowClosed, kPanelId, 0).Get());
    Start();

    const auto recalled = Recalled(kPanelId);
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->descriptor, kWindowPositionDescriptor);
    EXPECT_EQ(recalled->windowIdLow, 0x80020001u);
    EXPECT_EQ(recalled->windowIdHigh, 7u);
    EXPECT_EQ(recalled->left, 40);
    EXPECT_EQ(recalled->top, 50);
    EXPECT_EQ(recalled->right, 340);
    EXPECT_EQ(recalled->bottom, 150);
    const RememberedWindow remembered = mStore->Remembered(kPanelId);
    EXPECT_EQ(remembered.showCommand, SC_MINIMIZE);
    EXPECT_TRUE(remembered.closed);
    // Another window's id has nothing remembered.
    EXPECT_FALSE(Recalled(kOtherId));
}

TEST_F(WindowPlacementStoreTest, NothingIsKeptThatWouldPlaceAWindowNowhere)
{
    // No area, a short payload, a stored value edited by hand.
    mStore->HandleMessage(PositionNotice(kPanelId, {10, 20, 10, 120}).Get());
    // Holds the descriptor and the id halves 1 and 0 but no rectangle, so it speaks of window 1,
    // the one asked for below. The notice before it had left and right both at 10, a width of
    // zero.
    const DWORD shortPayload[3] = {kWindowPositionDescriptor, 1, 0};
    mStore->HandleMessage(Notice(kMsgWindowPosition, shortPayload, sizeof(shortPayload)).Get());
    EXPECT_FALSE(Recalled(kPanelId));
    EXPECT_FALSE(Recalled(1));

    // Too few numbers, too many, letters, a space after a comma and an empty value: each must read
    // as nothing remembered, not as a partly filled rectangle.
    for (const char16_t* damaged : {u"1,2,3", u"1,2,3,4,5", u"a,b,c,d", u"1, 2,3,4", u""}) {
        // The key names the window by its id as sixteen hexadecimal digits, the upper half first.
        ASSERT_EQ(mPreferences->Write(u"kymorex\\windows\\0000000780020001\\rect", damaged), S_OK);
        EXPECT_FALSE(Recalled(kPanelId)) << std::string(damaged, damaged + std::char_traits<char16_t>::length(damaged));
    }
}

TEST_F(WindowPlacementStoreTest, RequestsReachTheHookedWindowsUntilTheyLeave)
{
    NotingWindow panel;
    NotingWindow other;
    ASSERT_EQ(mStore->AddHook(&panel), S_OK);
    ASSERT_EQ(mStore->AddHook(&other), S_OK);
    EXPECT_EQ(mStore->AddHook(&panel), S_OK); // once only
    // Hooking makes the store the window's parent and takes one reference, and the repeated
    // AddHook above must not take a second.
    EXPECT_EQ(panel.mParent, static_cast<IMessageHandler*>(mStore.Get()));
    EXPECT_EQ(panel.mReferences, 2u);

    // Neither window handles the move, so both see it and the answer is false.
    EXPECT_FALSE(mStore->RequestMove(kPanelId, {1, 2, 3, 4}));
    other.mHandles = true;
    // The panel was hooked first and declines, so the request passes through it to the other
    // window, whose answer makes the result true.
    EXPECT_TRUE(mStore->RequestShow(kPanelId, SC_MAXIMIZE));
    EXPECT_TRUE(mStore->RequestClose(kPanelId));
    ASSERT_EQ(panel.mSeen.size(), 3u);
    EXPECT_EQ(panel.mSeen[0].id, kMsgWindowPosition);
    EXPECT_EQ(panel.mSeen[1].id, kMsgWindowShowState);
    EXPECT_EQ(panel.mSeen[2].id, kMsgWindowClosed);
    EXPECT_EQ(panel.mSeen[2].windowLow, 0x80020001u);
    EXPECT_EQ(panel.mSeen[2].windowHigh, 7u);
    // A window that handles a request keeps it from those hooked after it.
    panel.mHandles = true;
    EXPECT_TRUE(mStore->RequestClose(kPanelId));
    // The other window saw the move, the show and the first close. The second close ended at the
    // panel, so its count stays at three.
    EXPECT_EQ(other.mSeen.size(), 3u);

    EXPECT_EQ(mStore->RemoveHook(&panel), S_OK);
    // Removing a window that is no longer hooked gives S_FALSE and must not release it again.
    EXPECT_EQ(mStore->RemoveHook(&panel), S_FALSE);
    EXPECT_EQ(panel.mReferences, 1u);
    EXPECT_EQ(panel.mParent, nullptr);
    mStore->RequestClose(kPanelId);
    // The fourth message was the close that the panel handled itself; the request after its
    // removal does not reach it.
    EXPECT_EQ(panel.mSeen.size(), 4u);
    // The window is a local of this test and the store lives on until TearDown, so it must be
    // unhooked before it goes out of scope.
    EXPECT_EQ(mStore->RemoveHook(&other), S_OK);
}

} // namespace
