// OWL's up-down control: made by the object beside its buddy, or bound to an up-down of a
// dialog template. What is set before the window exists (a buddy object, a range, a position)
// is given to it when it is set up, in that order, so that the position shows in the buddy; a
// bound control keeps what its template gave it unless the object is told otherwise. Later
// calls go to the window at once.
#pragma once

#include "platform/owl/Control.h"

namespace owl {

class TUpDown : public TControl {
public:
    // UDS_ALIGNRIGHT | UDS_SETBUDDYINT | UDS_ARROWKEYS; the buddy's window must be made first,
    // so its object comes before this one.
    TUpDown(TWindow* parent, int id, int x, int y, int width, int height, TWindow* buddy = nullptr, int lower = 0,
            int upper = 100, int startPosition = 0, TModule* module = nullptr);
    TUpDown(TWindow* parent, int resourceId, TWindow* buddy = nullptr, TModule* module = nullptr);

    // `lower` is the end the down arrow moves to; it may be above `upper`.
    void SetRange(int lower, int upper);
    void GetRange(int& lower, int& upper) const;
    // Clamped into the range; answers the previous position.
    int SetPos(int position);
    // The number the buddy shows (UDS_SETBUDDYINT) when it is one inside the range, else the
    // position kept.
    int GetPos() const;
    // Answers the previous buddy.
    HWND SetBuddy(HWND buddy);
    HWND GetBuddy() const;

protected:
    void SetupWindow() override;
    LPCWSTR GetClassName() const override;

private:
    TWindow* mBuddyObject = nullptr;
    HWND mBuddy = nullptr;
    int mLower = 0;
    int mUpper = 100;
    int mPosition = 0;
    bool mRangeGiven = false;
    bool mPositionGiven = false;
};

} // namespace owl
