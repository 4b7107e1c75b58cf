/*
 * Turns a control's colour into a plain RGB value, choosing by the high byte and looking system
 * colours up at each call.
 */
#include "platform/gdi/OleColour.h"

#include "platform/gdi/SystemColours.h"

HRESULT OleTranslateColor(OLE_COLOR colour, HPALETTE /*palette*/, COLORREF* result)
{
    const DWORD kind = colour >> 24;
    COLORREF translated = 0;
    // 0x80000005 asks for system colour 5; 0x80000105 is refused for its middle bits.
    if (kind == 0x00) {
        translated = colour;
    } else if (kind == 0x80 && (colour & 0x00FFFF00u) == 0 && (colour & 0xFF) <= COLOR_MENUBAR) {
        translated = GetSysColor(static_cast<int>(colour & 0xFF));
    } else {
        return E_INVALIDARG;
    }
    if (result != nullptr)
        *result = translated;
    return S_OK;
}
