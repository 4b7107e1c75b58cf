/*
 * Keeps the range, position and buddy in members until the window exists, then lets the window
 * answer for them. SetupWindow is the handover: it sends the stored settings that were given. The
 * setters and getters test GetHandle() to choose between the members and a UDM_ message.
 */
#include "platform/owl/UpDown.h"

#include "platform/win32/UpDown.h"
#include "platform/win32/Window.h"

#include <algorithm>

namespace owl {

TUpDown::TUpDown(TWindow* parent, int id, int x, int y, int width, int height, TWindow* buddy, int lower, int upper,
                 int startPosition, TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module), mBuddyObject(buddy), mLower(lower), mUpper(upper),
      mPosition(startPosition), mRangeGiven(true), mPositionGiven(true)
{
    // Assigned, not combined: whatever style the base constructor set is replaced.
    Attr.Style = WS_CHILD | WS_VISIBLE | UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS;
}

TUpDown::TUpDown(TWindow* parent, int resourceId, TWindow* buddy, TModule* module)
    : TControl(parent, resourceId, module), mBuddyObject(buddy)
{
}

LPCWSTR TUpDown::GetClassName() const
{
    return UPDOWN_CLASSW;
}

void TUpDown::SetupWindow()
{
    TControl::SetupWindow();
    if (mBuddy == nullptr && mBuddyObject != nullptr) {
        // A buddy bound to the template later than this object is found by its id.
        mBuddy = mBuddyObject->GetHandle();
        // An object without a handle may still stand for a control of the same parent, so its id
        // is tried; id 0 is not looked up.
        if (mBuddy == nullptr && mBuddyObject->GetId() != 0)
            mBuddy = ::GetDlgItem(GetParentH(), mBuddyObject->GetId());
    }
    if (mBuddy != nullptr)
        SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(mBuddy));
    if (mRangeGiven)
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(mLower), mUpper);
    if (mPositionGiven)
        SendMessage(UDM_SETPOS32, 0, mPosition);
}

void TUpDown::SetRange(int lower, int upper)
{
    mLower = lower;
    mUpper = upper;
    mRangeGiven = true;
    // The ends may be reversed, but std::clamp needs them in order: for SetRange(100, 0) a stored
    // 150 becomes 100.
    mPosition = std::clamp(mPosition, std::min(lower, upper), std::max(lower, upper));
    if (GetHandle() != nullptr)
        SendMessage(UDM_SETRANGE32, static_cast<WPARAM>(lower), upper);
}

void TUpDown::GetRange(int& lower, int& upper) const
{
    // Filled from the members first; an existing window then overwrites both through the pointers.
    lower = mLower;
    upper = mUpper;
    if (GetHandle() != nullptr)
        ::SendMessageW(GetHandle(), UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
}

int TUpDown::SetPos(int position)
{
    if (GetHandle() != nullptr)
        return static_cast<int>(SendMessage(UDM_SETPOS32, 0, position));
    const int previous = mPosition;
    // Without a given range the position is stored unclamped, since the members' default range
    // need not be the template's.
    mPosition = mRangeGiven ? std::clamp(position, std::min(mLower, mUpper), std::max(mLower, mUpper)) : position;
    mPositionGiven = true;
    return previous;
}

int TUpDown::GetPos() const
{
    if (GetHandle() == nullptr)
        return mPosition;
    return static_cast<int>(::SendMessageW(GetHandle(), UDM_GETPOS32, 0, 0));
}

HWND TUpDown::SetBuddy(HWND buddy)
{
    if (GetHandle() != nullptr)
        return reinterpret_cast<HWND>(SendMessage(UDM_SETBUDDY, reinterpret_cast<WPARAM>(buddy)));
    HWND previous = mBuddy;
    mBuddy = buddy;
    // Dropping the object keeps SetupWindow from bringing the old buddy back after
    // SetBuddy(nullptr).
    mBuddyObject = nullptr;
    return previous;
}

HWND TUpDown::GetBuddy() const
{
    if (GetHandle() == nullptr)
        return mBuddy;
    return reinterpret_cast<HWND>(::SendMessageW(GetHandle(), UDM_GETBUDDY, 0, 0));
}

} // namespace owl
