// OWL's colour: a COLORREF with its channels by name, and the system colours by name.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/SystemColours.h"

namespace owl {

// Converts implicitly from and to COLORREF, so it can be passed straight to GDI calls and take
// their results.
class TColor {
public:
    constexpr TColor() noexcept = default;
    constexpr TColor(COLORREF value) noexcept : mValue(value) {}
    // Each channel keeps only its low 8 bits and is not clamped: 300 becomes 44. Red goes into the
    // lowest byte, so (255, 0, 0) is 0x000000FF.
    constexpr TColor(int red, int green, int blue) noexcept
        : mValue(RGB(static_cast<BYTE>(red), static_cast<BYTE>(green), static_cast<BYTE>(blue)))
    {
    }

    constexpr COLORREF GetValue() const noexcept { return mValue; }
    constexpr operator COLORREF() const noexcept { return mValue; }
    constexpr BYTE Red() const noexcept { return GetRValue(mValue); }
    constexpr BYTE Green() const noexcept { return GetGValue(mValue); }
    constexpr BYTE Blue() const noexcept { return GetBValue(mValue); }

    // Compares the whole value, including the top byte that the channel getters leave out.
    friend constexpr bool operator==(TColor a, TColor b) noexcept { return a.mValue == b.mValue; }

    // The system colour of that index (COLOR_...), as it is now.
    static TColor System(int index) noexcept { return TColor(GetSysColor(index)); }

    // Only declared here, because a class is still incomplete inside its own body and cannot hold
    // constexpr objects of itself; Color.cpp defines them.
    static const TColor Black;
    static const TColor White;
    static const TColor LtGray;
    static const TColor Gray;
    static const TColor Sys3dFace;
    static const TColor Sys3dShadow;
    static const TColor Sys3dHilight;
    static const TColor Sys3dDkShadow;
    static const TColor SysWindow;
    static const TColor SysWindowText;
    static const TColor SysBtnText;
    static const TColor SysGrayText;
    static const TColor SysInfoBk;
    static const TColor SysInfoText;
    static const TColor SysHighlight;

private:
    COLORREF mValue = 0;
};

} // namespace owl
