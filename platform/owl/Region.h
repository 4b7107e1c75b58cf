// OWL's region: from a rectangle, a rounded rectangle, an ellipse or a polygon; combined with
// the operators and tested for points. SetWindowRgn takes a region over: pass it Release().
#pragma once

#include "platform/gdi/Regions.h"
#include "platform/owl/GdiObject.h"
#include "platform/owl/Geometry.h"

namespace owl {

class TRegion : public TGdiObject {
public:
    enum TEllipse { Ellipse };

    TRegion() : TGdiObject(CreateRectRgn(0, 0, 0, 0), true) {}
    explicit TRegion(const TRect& rect) : TGdiObject(CreateRectRgnIndirect(&rect), true) {}
    TRegion(const TRect& rect, TEllipse)
        : TGdiObject(CreateEllipticRgn(rect.left, rect.top, rect.right, rect.bottom), true)
    {
    }
    // Corners rounded by ellipses `cornerWidth` x `cornerHeight`.
    TRegion(const TRect& rect, int cornerWidth, int cornerHeight)
        : TGdiObject(CreateRoundRectRgn(rect.left, rect.top, rect.right, rect.bottom, cornerWidth, cornerHeight), true)
    {
    }
    TRegion(const POINT* points, int count, int fillMode = ALTERNATE)
        : TGdiObject(CreatePolygonRgn(points, count, fillMode), true)
    {
    }
    explicit TRegion(HRGN handle, bool autoDelete = false) noexcept : TGdiObject(handle, autoDelete) {}
    TRegion(TRegion&&) noexcept = default;

    HRGN GetHandle() const noexcept { return static_cast<HRGN>(TGdiObject::GetHandle()); }
    operator HRGN() const noexcept { return GetHandle(); }
    HRGN Release() noexcept { return static_cast<HRGN>(TGdiObject::Release()); }

    bool Contains(POINT point) const noexcept { return PtInRegion(GetHandle(), point.x, point.y) != FALSE; }
    bool Touches(const TRect& rect) const noexcept { return RectInRegion(GetHandle(), &rect) != FALSE; }
    TRect GetRgnBox() const noexcept
    {
        RECT box{};
        ::GetRgnBox(GetHandle(), &box);
        return box;
    }
    TRegion& operator+=(POINT delta) noexcept
    {
        OffsetRgn(GetHandle(), delta.x, delta.y);
        return *this;
    }
    // Union, intersection, difference and exclusive or with another region.
    TRegion& operator|=(const TRegion& other) noexcept { return Combine(other, RGN_OR); }
    TRegion& operator&=(const TRegion& other) noexcept { return Combine(other, RGN_AND); }
    TRegion& operator-=(const TRegion& other) noexcept { return Combine(other, RGN_DIFF); }
    TRegion& operator^=(const TRegion& other) noexcept { return Combine(other, RGN_XOR); }

private:
    TRegion& Combine(const TRegion& other, int mode) noexcept
    {
        CombineRgn(GetHandle(), GetHandle(), other.GetHandle(), mode);
        return *this;
    }
};

} // namespace owl
