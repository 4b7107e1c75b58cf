// OWL's brush: solid in a colour, or a handle it may own.
#pragma once

#include "platform/gdi/Brushes.h"
#include "platform/owl/Color.h"
#include "platform/owl/GdiObject.h"

namespace owl {

class TBrush : public TGdiObject {
public:
    explicit TBrush(TColor colour) : TGdiObject(CreateSolidBrush(colour), true) {}
    // A system colour brush or another that someone else keeps is taken with `autoDelete` false.
    explicit TBrush(HBRUSH handle, bool autoDelete = false) noexcept : TGdiObject(handle, autoDelete) {}
    TBrush(TBrush&&) noexcept = default;

    HBRUSH GetHandle() const noexcept { return static_cast<HBRUSH>(TGdiObject::GetHandle()); }
    operator HBRUSH() const noexcept { return GetHandle(); }
};

} // namespace owl
