// OWL's pen: a style, a width and a colour.
#pragma once

#include "platform/gdi/Pens.h"
#include "platform/owl/Color.h"
#include "platform/owl/GdiObject.h"

namespace owl {

// Holds a GDI pen handle through TGdiObject: one made here by CreatePen is owned, while one passed
// in is owned only if the caller sets autoDelete.
class TPen : public TGdiObject {
public:
    explicit TPen(TColor colour, int width = 1, int style = PS_SOLID)
        : TGdiObject(CreatePen(style, width, colour), true)
    {
    }
    explicit TPen(HPEN handle, bool autoDelete = false) noexcept : TGdiObject(handle, autoDelete) {}
    TPen(TPen&&) noexcept = default;

    HPEN GetHandle() const noexcept { return static_cast<HPEN>(TGdiObject::GetHandle()); }
    operator HPEN() const noexcept { return GetHandle(); }
};

} // namespace owl
