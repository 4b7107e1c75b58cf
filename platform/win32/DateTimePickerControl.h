// What the date-time picker's source files share: its procedure and its look.
// Not for use outside platform/win32.
#pragma once

#include "platform/gdi/GdiTypes.h"
#include "platform/win32/WinTypes.h"

#include <string>
#include <vector>

struct HDC__;
using HDC = HDC__*;

namespace BuiltInControls {

LRESULT CALLBACK DateTimePickerProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The font; the rest of the picker's state is kept beside the window table.
inline constexpr int kDateTimePickerExtra = sizeof(LONG_PTR);
inline constexpr int kDateTimePickerFontSlot = 0;
// The up-down (or the drop-down button) at the right, inside the sunken edge.
inline constexpr int kDateTimePickerButtonWidth = 16;
inline constexpr int kDateTimePickerEdge = 2;

// What a picker shows in one paint: the text of each field, which one is selected.
struct DateTimePickerLook {
    std::vector<std::u16string> texts;
    int selected = -1;
    bool focused = false;
    bool enabled = true;
    bool dropDownButton = false; // no up-down: the button of a calendar that is not here
};

// Where the fields go: inside the edge, left of the button.
RECT DateTimePickerTextArea(RECT client);
// Each field's place in `area`, one after the other from the left, with the font of `dc`.
std::vector<RECT> LayOutDateTimeFields(HDC dc, RECT area, const std::vector<std::u16string>& texts);
// Draws the picker (DateTimePickerPainting.cpp) into a context with its font selected.
void PaintDateTimePicker(HWND window, HDC dc, const DateTimePickerLook& look);

} // namespace BuiltInControls
