// A panel's layout as its dialog template gives it: the caption, the size and the controls
// with their ids, classes, styles and rectangles in dialog units. The panel builds its
// controls from it as child windows of its own window.
#pragma once

#include "platform/win32/WinTypes.h"

#include <cstddef>
#include <span>

namespace KymoRecurra {

// A rectangle in dialog units.
struct DialogUnitBox {
    int x;
    int y;
    int width;
    int height;
};

struct PanelControl {
    int id;
    LPCWSTR className;
    DWORD style; // beyond WS_CHILD; without WS_VISIBLE the control starts hidden
    DialogUnitBox box;
    LPCWSTR text;
};

class PanelTemplate {
public:
    UINT mResourceId;
    LPCWSTR mCaption;
    DialogUnitBox mBox; // the window's size; x and y are 0
    std::span<const PanelControl> mControls;

    // The control's entry, or null.
    const PanelControl* Find(int id) const noexcept;
    // The control's rectangle in the panel's client coordinates, pixels; empty for an unknown id.
    RECT PixelRect(HWND panel, int id) const;
    // A box of this template in pixels.
    static RECT Pixels(HWND panel, const DialogUnitBox& box);
    // Makes every control as a child of `panel`; false when one cannot be made.
    bool CreateControls(HWND panel, HINSTANCE module) const;

    // The template of the given id, or null when the module has none.
    static const PanelTemplate* Lookup(UINT resourceId) noexcept;
};

} // namespace KymoRecurra
