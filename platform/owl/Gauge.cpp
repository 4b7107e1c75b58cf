/*
 * A progress bar control whose range and value live in the object, so they can be set before the
 * window exists. The setters store a checked value and pass it on once there is a handle;
 * SetupWindow sends the stored state when the window is made. Paint works from the same fields and
 * asks the window only for its client area.
 */
#include "platform/owl/Gauge.h"

#include "platform/win32/Window.h"
#include "platform/win32/WindowClass.h"
#include "platform/win32/WindowMessages.h"

#include <algorithm>
#include <typeinfo>

namespace owl {

TGauge::TGauge(TWindow* parent, int id, int x, int y, int width, int height, TModule* module)
    : TControl(parent, id, nullptr, x, y, width, height, module)
{
    // The bar takes no keyboard input, so Tab passes over it.
    Attr.Style &= ~WS_TABSTOP;
}

TGauge::TGauge(TWindow* parent, int resourceId, TModule* module) : TControl(parent, resourceId, module) {}

void TGauge::SetupWindow()
{
    TControl::SetupWindow();
    // The range goes first because the window fits a position into the range it has: 500 of 0 to
    // 1000 would be cut to 100 by the default range.
    SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(mMinimum), static_cast<LPARAM>(mMaximum));
    SendMessage(PBM_SETPOS, static_cast<WPARAM>(mValue));
}

bool TGauge::AddsNoHandling() const
{
    return typeid(*this) == typeid(TGauge);
}

LPCWSTR TGauge::GetClassName() const
{
    return PROGRESS_CLASSW;
}

void TGauge::SetRange(int minimum, int maximum)
{
    mMinimum = minimum;
    // SetRange(10, 10) stores 10 to 11, and a value of 0 then becomes 10.
    mMaximum = maximum > minimum ? maximum : minimum + 1;
    mValue = std::clamp(mValue, mMinimum, mMaximum);
    if (GetHandle() != nullptr)
        SendMessage(PBM_SETRANGE32, static_cast<WPARAM>(mMinimum), static_cast<LPARAM>(mMaximum));
}

void TGauge::GetRange(int& minimum, int& maximum) const noexcept
{
    minimum = mMinimum;
    maximum = mMaximum;
}

void TGauge::SetValue(int value)
{
    mValue = std::clamp(value, mMinimum, mMaximum);
    if (GetHandle() != nullptr)
        SendMessage(PBM_SETPOS, static_cast<WPARAM>(mValue));
}

void TGauge::Paint(TDC& dc, bool /*erase*/, TRect& /*rect*/)
{
    RECT inside = GetClientRect();
    ::DrawEdge(dc, &inside, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    TRect face(inside);
    dc.FillRect(face, TBrush(TColor::Sys3dFace));
    // Widened before subtracting: a range from -2000000000 to 2000000000 spans more than an int
    // holds. A face 200 wide at 25 of 0 to 100 fills 200 * 25 / 100 = 50 pixels.
    const long long span = static_cast<long long>(mMaximum) - mMinimum;
    const long long done = static_cast<long long>(face.Width()) * (static_cast<long long>(mValue) - mMinimum) / span;
    if (done > 0)
        dc.FillRect(TRect(face.left, face.top, face.left + static_cast<LONG>(done), face.bottom),
                    TBrush(TColor::SysHighlight));
}

} // namespace owl
