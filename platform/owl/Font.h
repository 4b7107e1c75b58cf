// OWL's font: made from a LOGFONTW or from its face, height and weight; TDefaultGuiFont is the
// system's default GUI font, which nobody deletes.
#pragma once

#include "platform/gdi/Fonts.h"
#include "platform/owl/GdiObject.h"

namespace owl {

class TFont : public TGdiObject {
public:
    explicit TFont(const LOGFONTW& font) : TGdiObject(CreateFontIndirectW(&font), true) {}
    TFont(LPCWSTR face, int height, int width = 0, int escapement = 0, int orientation = 0, int weight = FW_NORMAL,
          BYTE italic = 0, BYTE underline = 0, BYTE strikeOut = 0)
        : TGdiObject(CreateFontW(height, width, escapement, orientation, weight, italic, underline, strikeOut, 0, 0, 0,
                                 0, 0, face),
                     true)
    {
    }
    explicit TFont(HFONT handle, bool autoDelete = false) noexcept : TGdiObject(handle, autoDelete) {}
    TFont(TFont&&) noexcept = default;

    HFONT GetHandle() const noexcept { return static_cast<HFONT>(TGdiObject::GetHandle()); }
    operator HFONT() const noexcept { return GetHandle(); }

    // The font's description; false for a font that is no more.
    bool GetObject(LOGFONTW& font) const noexcept
    {
        return GetObjectW(GetHandle(), sizeof font, &font) == static_cast<int>(sizeof font);
    }
    // The logical height it was made with (negative: the character height).
    int GetHeight() const noexcept
    {
        LOGFONTW font{};
        return GetObject(font) ? font.lfHeight : 0;
    }
};

class TDefaultGuiFont : public TFont {
public:
    TDefaultGuiFont() noexcept : TFont(static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)), false) {}
};

} // namespace owl
